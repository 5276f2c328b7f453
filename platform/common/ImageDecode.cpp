/*
 * Turns the bytes of a PNG or JPEG file in memory into 32-bit texels with blue in the lowest byte
 * and alpha in the highest. DecodeImage looks at the leading bytes and picks one of two paths. The
 * PNG path checks the size and allocates within a single run, while the JPEG path reads the header
 * with JpegSize, allocates, and then decodes in a second run. Both libraries report fatal errors
 * through a callback that must not return, so the decoders set a jump point and release the
 * library's state there.
 */
#include "ImageDecode.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <png.h>

namespace platform
{

namespace
{

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Read cursor over the caller's bytes, which are not copied and must outlive the decode.
struct PngSource
{
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};

void PngRead(png_structp png, png_bytep out, png_size_t length)
{
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // pos never passes size, so the subtraction cannot wrap, whereas pos + length could. With size
    // 100 and pos 96, a request for 8 bytes finds 4 left and fails.
    if (length > source->size - source->pos)
        png_error(png, "truncated");
    std::memcpy(out, source->data + source->pos, length);
    source->pos += length;
}

// libpng requires that its error handler does not return; this one lands in the setjmp branch of
// DecodePng.
[[noreturn]] void PngErrorExit(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Replaces the library's default handler, which prints to stderr; a warning does not stop the
// decode.
void PngQuietWarning(png_structp, png_const_charp)
{
}

// Texels of one image at most (64 MB): sixteen times the largest picture the game ships. A
// header may claim any size up to the texture limit, which would ask for gigabytes.
constexpr std::size_t kMaxTexels = (64u << 20) / sizeof(std::uint32_t);

bool SizeAllowed(std::size_t w, std::size_t h, unsigned maxSide)
{
    // The texel count is a separate limit from the sides: 4096 x 4096 is exactly kMaxTexels and
    // passes, while 4097 x 4096 fails even when maxSide is 8192.
    return w != 0 && h != 0 && w <= maxSide && h <= maxSide && w * h <= kMaxTexels;
}

// The classic interface rather than the simplified one: that one converts 16-bit channels
// through a gamma curve, and texels must keep their stored values.
bool DecodePng(const unsigned char* data, std::size_t size, unsigned maxSide,
               std::vector<std::uint32_t>& texels, unsigned& width, unsigned& height)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorExit, PngQuietWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{data, size, 0};
    // Rows are read into storage the caller owns, sized before the jump region reads them.
    std::vector<png_bytep> rows;
    // Reached a second time when any libpng call below reports an error. Clearing the texels keeps
    // a half-decoded picture from the caller.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        texels.clear();
        return false;
    }
    png_set_read_fn(png, &source, PngRead);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (!SizeAllowed(w, h, maxSide))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const int colourType = png_get_color_type(png, info);
    // Drops the low byte of each 16-bit channel, so 0x12FF becomes 0x12.
    png_set_strip_16(png);
    // Gives 1, 2 and 4-bit pixels a byte each, which the later per-pixel steps rely on.
    png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
    {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    // Adds an opaque alpha byte only to pixels that have no alpha by now; alpha from the file or
    // its transparency chunk is kept.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    // Applies the requested conversions to info, so the row size read next is that of the output,
    // not of the file. All conversions must be requested before this call.
    png_read_update_info(png, info);
    // The rows are written straight into the texels, so any row size other than four bytes per
    // pixel would overrun or misplace them.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 4)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // The exception is caught here because the libpng structures have no destructor to free them.
    try
    {
        texels.assign(static_cast<std::size_t>(w) * h, 0);
        rows.resize(h);
    }
    catch (const std::bad_alloc&)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        texels.clear();
        return false;
    }
    // Each row points into the one texel block: with w = 4, row 2 starts at texel 8.
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(&texels[static_cast<std::size_t>(y) * w]);
    png_read_image(png, rows.data());
    // Reads the chunks after the pixels too, so an error there also rejects the picture.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    width = w;
    height = h;
    return true;
}

// base must stay the first member: the library only knows a pointer to it, and JpegErrorExit casts
// that pointer back to the whole struct.
struct JpegErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// The library's default handler ends the process; this one returns control to the function that
// set the jump point.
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
    // Fills in the default handlers, so the two replacements must come after it.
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
    if (!SizeAllowed(info.image_width, info.image_height, maxSide))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Grey stays at one component per pixel and is spread over the three channels in the loop
    // below; every other colour space is requested as RGB.
    if (info.jpeg_color_space != JCS_GRAYSCALE)
        info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The caller sized texels from an earlier header read; this makes sure the actual output fits
    // before anything is written.
    if ((info.output_components != 1 && info.output_components != 3) ||
        static_cast<std::size_t>(info.output_width) * info.output_height > texels.size())
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The row comes from the library's image pool, so jpeg_destroy_decompress frees it, also after
    // a jump.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    std::uint32_t* out = texels.data();
    while (info.output_scanline < info.output_height)
    {
        // Taken before the read, which advances output_scanline.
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
            // For example, r = 0x12, g = 0x34, b = 0x56 gives 0xFF123456.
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
        if (!JpegSize(bytes, size, w, h) || !SizeAllowed(w, h, maxSide))
            return false;
        // Allocated in a local first, so a failed allocation leaves the caller's texels untouched;
        // the swap then hands DecodeJpeg a buffer of the right size.
        std::vector<std::uint32_t> pixels;
        try
        {
            pixels.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
        unsigned dw = 0, dh = 0;
        texels.swap(pixels);
        // Both runs must agree on the size, since the buffer was laid out from the first one.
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
