/*
 * Packs 32-bit pixel words into scanlines and feeds them row by row to libjpeg or libpng,
 * returning the finished file as a string of bytes. Both encoders follow the order their library
 * demands: create, set the destination, describe the image, start, write rows, finish, destroy.
 * They differ in who owns the output: libjpeg fills a buffer of its own that is copied and freed,
 * while libpng hands each piece to a callback that appends to the result. The pixel vector must
 * hold width * height words, since rows are indexed without a check.
 */
#include "RenderTestImages.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include <jpeglib.h>
#include <png.h>

namespace rendertest
{

// The standard libjpeg error handler ends the process on a fatal error, such as a zero width, so
// callers get no failure value to test for.
std::string EncodeJpeg(unsigned width, unsigned height, const std::vector<std::uint32_t>& rgb, bool grey,
                       int quality)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager has to be in place before the create call, which can already report
    // through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // A null buffer with size 0 tells libjpeg to allocate the output itself and enlarge it as
    // needed.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space set above, and they reset quality and
    // sampling, so those two are changed only afterwards.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // No chroma subsampling: flat blocks stay flat up to their edges.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * info.input_components);
    for (unsigned y = 0; y < height; ++y)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            const std::uint32_t p = rgb[static_cast<std::size_t>(y) * width + x];
            if (grey)
                row[x] = static_cast<unsigned char>(p & 0xFF);
            else
            {
                row[3 * x] = static_cast<unsigned char>(p >> 16);
                row[3 * x + 1] = static_cast<unsigned char>(p >> 8);
                row[3 * x + 2] = static_cast<unsigned char>(p);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Pointer and size are final only once compression has finished. Destroying the compressor
    // does not release this buffer, so it is copied here and then freed by hand.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

namespace
{

// The io pointer is the output string given to png_set_write_fn; libpng calls this many times for
// one image.
void AppendToString(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A string has nothing to flush, but passing null instead would select libpng's stdio flush, which
// takes the io pointer for a FILE.
void NoFlush(png_structp)
{
}

} // namespace

std::string EncodePng(unsigned width, unsigned height, const std::vector<std::uint32_t>& argb, PngKind kind)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a fatal error by jumping back to this point, and the caller then sees an
    // empty string.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return std::string();
    }
    png_set_write_fn(png, &out, AppendToString, NoFlush);

    int colourType = PNG_COLOR_TYPE_RGBA;
    int depth = 8;
    int bytesPerPixel = 4;
    std::map<std::uint32_t, int> palette;
    switch (kind)
    {
    case PngKind::Rgba8:
        break;
    case PngKind::Rgb16:
        colourType = PNG_COLOR_TYPE_RGB;
        depth = 16;
        bytesPerPixel = 6;
        break;
    case PngKind::Grey8:
        colourType = PNG_COLOR_TYPE_GRAY;
        bytesPerPixel = 1;
        break;
    case PngKind::GreyAlpha8:
        colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
        bytesPerPixel = 2;
        break;
    case PngKind::PaletteTrns:
        colourType = PNG_COLOR_TYPE_PALETTE;
        bytesPerPixel = 1;
        // Only the distinct words are gathered here; indices wait until the map is complete,
        // because a later word can sort before an earlier one.
        for (std::uint32_t p : argb)
            palette.emplace(p, 0);
        break;
    }
    png_set_IHDR(png, info, width, height, depth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind == PngKind::PaletteTrns)
    {
        std::vector<png_color> colours;
        std::vector<png_byte> alphas;
        int index = 0;
        // The map runs in ascending word order and alpha is the top byte, so the most transparent
        // colour gets index 0: 0x00FF0000 comes before 0xFF000000.
        for (auto& entry : palette)
        {
            entry.second = index++;
            colours.push_back({static_cast<png_byte>(entry.first >> 16),
                               static_cast<png_byte>(entry.first >> 8), static_cast<png_byte>(entry.first)});
            alphas.push_back(static_cast<png_byte>(entry.first >> 24));
        }
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * bytesPerPixel);
    for (unsigned y = 0; y < height; ++y)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            const std::uint32_t p = argb[static_cast<std::size_t>(y) * width + x];
            const png_byte a = static_cast<png_byte>(p >> 24), r = static_cast<png_byte>(p >> 16),
                           g = static_cast<png_byte>(p >> 8), b = static_cast<png_byte>(p);
            png_byte* o = &row[static_cast<std::size_t>(x) * bytesPerPixel];
            switch (kind)
            {
            case PngKind::Rgba8:
                o[0] = r, o[1] = g, o[2] = b, o[3] = a;
                break;
            case PngKind::Rgb16:
                // Each byte is doubled to fill 16 bits: 0x80 becomes 0x8080 and 0xFF becomes
                // 0xFFFF, the full range. Equal halves also make byte order irrelevant.
                o[0] = o[1] = r, o[2] = o[3] = g, o[4] = o[5] = b;
                break;
            case PngKind::Grey8:
                o[0] = b;
                break;
            case PngKind::GreyAlpha8:
                o[0] = b, o[1] = a;
                break;
            case PngKind::PaletteTrns:
                // Every pixel word was entered in the map above, so this finds an existing index.
                // A PNG palette holds at most 256 colours, so the index fits one byte.
                o[0] = static_cast<png_byte>(palette[p]);
                break;
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace rendertest
