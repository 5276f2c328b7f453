/*
 * Turns a finished cairo surface into a PNG, or into a JPEG with an optional second JPEG for the
 * transparency, and computes the repeating noise for textures. WriteJpegPair unpacks the pixels
 * into tight colour and grey buffers and passes each to WriteJpeg. Failures to write come back as
 * false, which Canvas gathers into gOk. TileNoise stands apart from the writers and depends only
 * on its arguments, through Hash.
 */
#include "ToolImage.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

bool WritePng(cairo_surface_t* surface, const std::string& path)
{
    cairo_surface_flush(surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

// Expects rows packed without padding, with 3 components for colour or 1 for grey. The false
// results cover opening and closing the file; on a fatal error inside the library, the standard
// handler installed here ends the process.
static bool WriteJpeg(const std::string& path, const std::vector<unsigned char>& pixels, int width,
                      int height, int components, int quality)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        std::fprintf(stderr, "%s: cannot write\n", path.c_str());
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults are derived from the input colour space, so that is set first. Quality and
    // sampling factors come afterwards because this call would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // No subsampling: the skin's thin highlights keep their colour.
    for (int i = 0; i < info.num_components; ++i)
    {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row =
            const_cast<JSAMPROW>(&pixels[static_cast<size_t>(info.next_scanline) * width * components]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered data may reach the disk only at the close, so a full disk can show up here first.
    return std::fclose(file) == 0;
}

bool WriteJpegPair(cairo_surface_t* surface, const std::string& path, bool withAlpha, int quality)
{
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    std::vector<unsigned char> grey(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // ARGB32 pixels are 32-bit words in the machine's byte order, so reading whole words
            // keeps the shifts below right on either order. Rows are found by stride, which may be
            // wider than width * 4.
            uint32_t word;
            std::memcpy(&word, data + y * stride + x * 4, 4);
            unsigned a = word >> 24;
            unsigned c[3] = {(word >> 16) & 255, (word >> 8) & 255, word & 255};
            for (int k = 0; k < 3; ++k)
            {
                // Divides the premultiplied channel by alpha, rounding to nearest: 64 at alpha 128
                // gives (16320 + 64) / 128 = 128. A fully transparent pixel becomes black, which
                // avoids dividing by zero.
                unsigned v = a ? (c[k] * 255 + a / 2) / a : 0;
                rgb[(static_cast<size_t>(y) * width + x) * 3 + k] =
                    static_cast<unsigned char>(v > 255 ? 255 : v);
            }
            grey[static_cast<size_t>(y) * width + x] = static_cast<unsigned char>(a);
        }
    }
    if (!WriteJpeg(path, rgb, width, height, 3, quality))
        return false;
    if (!withAlpha)
        return true;
    // "frame.jpg" gets the partner "frame_a.jpg", with its own fixed quality of 95.
    std::string partner = path.substr(0, path.rfind('.')) + "_a.jpg";
    return WriteJpeg(partner, grey, width, height, 1, 95);
}

// Scrambles a lattice point and seed into a repeatable value from 0 to 1, both ends included; the
// unsigned arithmetic is meant to wrap.
static double Hash(int x, int y, unsigned seed)
{
    unsigned h =
        static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / static_cast<double>(0xffffff);
}

double TileNoise(int x, int y, int period, unsigned seed)
{
    // Two octaves of smoothed lattice noise, wrapped so the tile repeats without a seam.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    double total = 0, weight = 0;
    for (int octave = 0; octave < 2; ++octave)
    {
        int cell = octave == 0 ? 8 : 4;
        int cells = period / cell;
        double fx = static_cast<double>(x) / cell, fy = static_cast<double>(y) / cell;
        int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        double tx = fx - x0, ty = fy - y0;
        // Eases the blend so that its slope is zero at the lattice lines, which hides the grid:
        // 0.25 becomes about 0.16.
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        // Wraps the right and bottom neighbours to the first cell: at x 60 with period 64 the
        // neighbour of cell 7 is cell 0. Adding the octave to the seed gives each layer its own
        // values.
        auto at = [&](int cx, int cy)
        { return Hash(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed + octave); };
        double v = (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
                   (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
        double w = octave == 0 ? 0.65 : 0.35;
        total += v * w;
        weight += w;
    }
    return total / weight;
}
