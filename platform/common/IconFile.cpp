/*
 * Loads a whole image file into memory and decodes it to texels, passing kIconMaxSide along; a
 * file that is unreadable, empty or fails to decode gives false.
 */
#include "IconFile.h"

#include "ImageDecode.h"

#include <fstream>
#include <iterator>

namespace platform
{

bool ReadIconTexels(const std::string& path, std::vector<std::uint32_t>& texels, unsigned& width,
                    unsigned& height)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return !bytes.empty() && DecodeImage(bytes.data(), bytes.size(), kIconMaxSide, texels, width, height);
}

} // namespace platform
