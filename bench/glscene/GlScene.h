#pragma once
// The scene both drawing programs draw, so that their frame rates and pictures compare: sprites
// of 32 x 32 from four 64 x 64 textures, alpha-blended at 0.8, at fixed pseudo-random places on
// an 800 x 600 frame, drawn in runs of 100 of one texture. Shared by the engine program and the
// bare OpenGL program, which must not depend on the engine.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace glscene
{

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTextureSize = 64;
constexpr int kSpriteSize = 32;
constexpr int kTextures = 4;
constexpr int kRun = 100;
// The vertex colour's alpha: every sprite lets the ones below it show through.
constexpr std::uint8_t kAlpha = 204;

enum class Mode
{
    // The scene in runs of one texture (count / 100 batches).
    Scene,
    // Every sprite a batch of its own: the cost of one draw.
    PerDraw,
    // Clear and present only.
    Empty
};

struct Options
{
    Mode mode = Mode::Scene;
    int count = 4000;
    double seconds = 3.0;
    double warmUp = 1.0;
    // Where to write the first measured frame as a PPM (nothing when empty).
    std::string dump;
};

inline Options ParseOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--mode")
            o.mode = value == "perdraw" ? Mode::PerDraw : value == "empty" ? Mode::Empty : Mode::Scene;
        else if (key == "--count")
            o.count = std::atoi(value.c_str());
        else if (key == "--seconds")
            o.seconds = std::atof(value.c_str());
        else if (key == "--warmup")
            o.warmUp = std::atof(value.c_str());
        else if (key == "--dump")
            o.dump = value;
    }
    if (o.mode == Mode::Empty)
        o.count = 0;
    return o;
}

inline const char* ModeName(Mode mode)
{
    return mode == Mode::PerDraw ? "perdraw" : mode == Mode::Empty ? "empty" : "scene";
}

// Texels as 0xAARRGGBB words, rows from the top: a soft disc of stripes in the texture's hue.
inline std::vector<std::uint32_t> Texture(int index)
{
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(kTextureSize) * kTextureSize);
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x)
        {
            const int v = ((x + y) / 8) % 2 ? 255 : 96;
            const int r = index == 0 || index == 3 ? v : 40;
            const int g = index == 1 || index == 3 ? v : 40;
            const int b = index == 2 ? v : v / 2;
            // Within the 32 x 32 corner the scene draws: opaque in the middle, fading outwards.
            const int dx = x % kSpriteSize - 16, dy = y % kSpriteSize - 16;
            const int d2 = dx * dx + dy * dy;
            const int a = d2 < 100 ? 255 : d2 < 256 ? 255 - (d2 - 100) * 255 / 156 : 0;
            texels[static_cast<std::size_t>(y) * kTextureSize + x] =
                static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
                static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
        }
    return texels;
}

struct Placement
{
    int x;
    int y;
    int texture;
};

inline std::vector<Placement> Placements(const Options& o)
{
    std::vector<Placement> out(static_cast<std::size_t>(o.count));
    std::uint32_t seed = 7;
    for (int i = 0; i < o.count; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % (kWidth - kSpriteSize));
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>((seed >> 8) % (kHeight - kSpriteSize));
        const int texture = o.mode == Mode::PerDraw ? i % kTextures : (i / kRun) % kTextures;
        out[static_cast<std::size_t>(i)] = {x, y, texture};
    }
    return out;
}

// Pixels as 0xAARRGGBB words, rows from the top.
inline bool WritePpm(const std::string& name, const std::vector<std::uint32_t>& pixels, int width, int height)
{
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (std::uint32_t c : pixels)
    {
        const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                      static_cast<unsigned char>(c)};
        std::fwrite(rgb, 1, 3, f);
    }
    return std::fclose(f) == 0;
}

inline void PrintResult(const char* who, const Options& o, long frames, double seconds)
{
    std::printf("%s mode=%s sprites=%d frames=%ld seconds=%.3f fps=%.2f\n", who, ModeName(o.mode), o.count,
                frames, seconds, seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
    std::fflush(stdout);
}

} // namespace glscene
