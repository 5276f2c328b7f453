#include "ImageDecode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace platform
{

namespace
{

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool DecodePng(const unsigned char* data, std::size_t size, unsigned maxSide,
               std::vector<std::uint32_t>& texels, unsigned& width, unsigned& height)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    if (image.width == 0 || image.height == 0 || image.width > maxSide || image.height > maxSide)
    {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), static_cast<png_int_32>(image.width * 4),
                               nullptr))
    {
        png_image_free(&image);
        return false;
    }
    width = image.width;
    height = image.height;
    texels.swap(pixels);
    png_image_free(&image);
    return true;
}

struct JpegErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info)
{
    JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void JpegQuietMessage(j_common_ptr)
{
}

// Plain C style on purpose: nothing between setjmp and a jump owns anything with a destructor.
// The caller's vector is only resized before the scanline loop, outside any jump.
bool DecodeJpeg(const unsigned char* data, std::size_t size, unsigned maxSide,
                std::vector<std::uint32_t>& texels, unsigned& width, unsigned& height)
{
    jpeg_decompress_struct info;
    JpegErrorManager error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    error.base.output_message = JpegQuietMessage;
    if (setjmp(error.jump))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // The library's own memory source ends a truncated file with a fake end-of-image marker.
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > maxSide ||
        info.image_height > maxSide)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (info.jpeg_color_space != JCS_GRAYSCALE)
        info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if ((info.output_components != 1 && info.output_components != 3) ||
        static_cast<std::size_t>(info.output_width) * info.output_height > texels.size())
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    std::uint32_t* out = texels.data();
    while (info.output_scanline < info.output_height)
    {
        const JDIMENSION y = info.output_scanline;
        if (jpeg_read_scanlines(&info, row, 1) != 1)
            break;
        std::uint32_t* line = out + static_cast<std::size_t>(y) * info.output_width;
        const JSAMPLE* s = row[0];
        for (JDIMENSION x = 0; x < info.output_width; ++x)
        {
            std::uint32_t r, g, b;
            if (info.output_components == 3)
            {
                r = s[3 * x];
                g = s[3 * x + 1];
                b = s[3 * x + 2];
            }
            else
                r = g = b = s[x];
            line[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    return true;
}

// Reads the JPEG header only, to size the pixel buffer before the decoding run.
bool JpegSize(const unsigned char* data, std::size_t size, unsigned& width, unsigned& height)
{
    jpeg_decompress_struct info;
    JpegErrorManager error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    error.base.output_message = JpegQuietMessage;
    if (setjmp(error.jump))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    const bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    width = info.image_width;
    height = info.image_height;
    jpeg_destroy_decompress(&info);
    return ok;
}

} // namespace

bool DecodeImage(const void* data, std::size_t size, unsigned maxSide, std::vector<std::uint32_t>& texels,
                 unsigned& width, unsigned& height)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (bytes == nullptr)
        return false;
    if (size >= sizeof(kPngSignature) && std::memcmp(bytes, kPngSignature, sizeof(kPngSignature)) == 0)
        return DecodePng(bytes, size, maxSide, texels, width, height);
    if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    {
        unsigned w = 0, h = 0;
        if (!JpegSize(bytes, size, w, h) || w == 0 || h == 0 || w > maxSide || h > maxSide)
            return false;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0xFF000000u);
        unsigned dw = 0, dh = 0;
        texels.swap(pixels);
        if (!DecodeJpeg(bytes, size, maxSide, texels, dw, dh) || dw != w || dh != h)
        {
            texels.clear();
            return false;
        }
        width = dw;
        height = dh;
        return true;
    }
    return false;
}

} // namespace platform
