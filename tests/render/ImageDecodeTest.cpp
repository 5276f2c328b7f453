// Image headers that claim more than the decoder will hold fail before the texels are made.

#include "../../platform/common/ImageDecode.h"
#include "RenderTestImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

// A small JPEG whose frame header claims another size; its scan ends early, which the decoder
// reads as a complete image.
std::string JpegClaiming(unsigned width, unsigned height)
{
    std::string jpeg = rendertest::EncodeJpeg(8, 8, std::vector<std::uint32_t>(64, 0x808080u), false, 90);
    const std::size_t frame = jpeg.find("\xFF\xC0");
    EXPECT_NE(frame, std::string::npos);
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

TEST(ImageDecodeTest, SizesBeyondTheTexelBudgetFailBeforeAllocating)
{
    const struct
    {
        unsigned width, height;
        bool decoded;
    } cases[] = {
        {16384, 16384, false}, // 1 GB of texels
        {8192, 4096, false},   // 128 MB
        {4096, 4096, true},    // 64 MB: the most one image may take
        {16384, 2, true},
    };
    for (const auto& c : cases)
    {
        const std::string jpeg = JpegClaiming(c.width, c.height);
        std::vector<std::uint32_t> texels;
        unsigned width = 0, height = 0;
        EXPECT_EQ(platform::DecodeImage(jpeg.data(), jpeg.size(), 16384, texels, width, height), c.decoded)
            << c.width << "x" << c.height;
        EXPECT_EQ(texels.size(), c.decoded ? std::size_t{c.width} * c.height : 0u)
            << c.width << "x" << c.height;
        EXPECT_EQ(width, c.decoded ? c.width : 0u);
    }
}

} // namespace
