#include "Render/JpegImage.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

namespace
{

// The jump buffer lives right after the standard error manager, so the error exit finds it
// from the manager pointer alone.
struct JpegErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Decoder messages are not for the player; libjpeg's default prints them to stderr.
void JpegOutputMessage(j_common_ptr)
{
}

void JpegInitSource(j_decompress_ptr)
{
}
void JpegTermSource(j_decompress_ptr)
{
}

// The whole file is in memory already. When the decoder asks for more, the file is truncated:
// hand it an end-of-image marker (with a warning) so it finishes or fails, and never reads on.
boolean JpegFillInputBuffer(j_decompress_ptr info)
{
    static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = kEndOfImage;
    info->src->bytes_in_buffer = 2;
    return TRUE;
}

void JpegSkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* src = info->src;
    if (static_cast<unsigned long>(count) > src->bytes_in_buffer)
        count = static_cast<long>(src->bytes_in_buffer);
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// Kept free of C++ objects with destructors: a decoding error jumps back into it. Everything
// it allocates is released on every path.
JpegImage* DecodeJpeg(const unsigned char* data, std::size_t size)
{
    jpeg_decompress_struct info;
    JpegErrorManager error;
    jpeg_source_mgr source;
    // Written before a jump and read after it: volatile keeps the value.
    std::uint32_t* volatile pixels = nullptr;

    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    error.base.output_message = JpegOutputMessage;
    if (setjmp(error.jump))
    {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        return nullptr;
    }
    jpeg_create_decompress(&info);

    source.next_input_byte = data;
    source.bytes_in_buffer = size;
    source.init_source = JpegInitSource;
    source.fill_input_buffer = JpegFillInputBuffer;
    source.skip_input_data = JpegSkipInputData;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = JpegTermSource;
    info.src = &source;

    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > kMaxJpegSide || info.image_height > kMaxJpegSide ||
        static_cast<std::size_t>(info.image_width) * info.image_height > kMaxJpegPixels)
    {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    if (info.jpeg_color_space != JCS_GRAYSCALE)
        info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    const JDIMENSION width = info.output_width;
    const JDIMENSION height = info.output_height;
    if ((components != 1 && components != 3) || width > kMaxJpegSide || height > kMaxJpegSide ||
        static_cast<std::size_t>(width) * height > kMaxJpegPixels)
    {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    JSAMPARRAY row =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, width * components, 1);
    pixels = static_cast<std::uint32_t*>(std::malloc(static_cast<std::size_t>(width) * height * 4));
    if (pixels == nullptr)
    {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    while (info.output_scanline < height)
    {
        const JDIMENSION y = info.output_scanline;
        if (jpeg_read_scanlines(&info, row, 1) != 1)
        {
            jpeg_destroy_decompress(&info);
            std::free(pixels);
            return nullptr;
        }
        std::uint32_t* out = pixels + static_cast<std::size_t>(y) * width;
        const JSAMPLE* in = row[0];
        for (JDIMENSION x = 0; x < width; ++x)
        {
            std::uint32_t r, g, b;
            if (components == 3)
            {
                r = in[3 * x];
                g = in[3 * x + 1];
                b = in[3 * x + 2];
            }
            else
                r = g = b = in[x];
            out[x] = r | (g << 8) | (b << 16);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);

    JpegImage* image = static_cast<JpegImage*>(std::malloc(sizeof(JpegImage)));
    if (image == nullptr)
    {
        std::free(pixels);
        return nullptr;
    }
    image->width = width;
    image->height = height;
    image->pixels = pixels;
    return image;
}

} // namespace

JpegImage* DecodeJpegImage(const unsigned char* data, std::size_t size)
{
    if (data == nullptr || size == 0)
        return nullptr;
    return DecodeJpeg(data, size);
}

JpegImage* LoadJpegImage(const std::string& name)
{
    FileSysManager* files = FileSysManager::GetSingleton();
    if (files == nullptr)
        return nullptr;
    FileData file;
    if (!files->FindFileData(name, file, "rb"))
        return nullptr;
    return DecodeJpegImage(file.GetData(), file.GetSize());
}

void FreeJpegImage(JpegImage* image)
{
    if (image == nullptr)
        return;
    std::free(image->pixels);
    std::free(image);
}
