// Draws known sprites through the real graphics backend and reads the pixels back.
//   window:     exact 1:1 sprites, a texture-less quad, the three blend modes, alpha 0
//               discarded, alpha below half a step leaving the target as it was, and drawing
//               resumed after an injected device loss;
//   fullscreen: the side bars of a wide desktop, read from the window itself;
//   fullscreen-tall: a 5:4 desktop shows the game area in its own shape with bars above and
//               below, and the pointer maps through the same rectangle.
// Exit status 0 when every check holds; each failed check is printed.

#include "../support/WindowProgram.h"
#include "File/FileSysManager.h"
#include "PlatformGraphics.h"
#include "PlatformGraphicsHooks.h"
#include "PlatformInput.h"
#include "PlatformWindow.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "RenderTestImages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using windowprogram::Check;
using windowprogram::Procedure;
using windowprogram::Pump;
using windowprogram::WriteFile;

struct Pixels
{
    std::vector<std::uint32_t> data;
    unsigned width = 0;
    unsigned height = 0;
    std::uint32_t At(unsigned x, unsigned y) const { return data[static_cast<std::size_t>(y) * width + x]; }
};

Pixels BackBuffer()
{
    Pixels p;
    if (!platform::ReadBackBuffer(p.data, p.width, p.height))
        Check(false, "back buffer readable");
    return p;
}

int Channel(std::uint32_t c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance)
            return false;
    return true;
}

std::string Hex(std::uint32_t c)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%06x", c & 0xFFFFFFu);
    return text;
}

// One frame: a cleared pass with the drawing, then present.
template <class F> platform::GraphicsResult Frame(RenderSystem& renderer, F&& draw)
{
    Pump();
    return windowprogram::DrawAndPresent(renderer, draw);
}

// A 64 x 48 opaque picture where every texel differs from its neighbours.
std::vector<std::uint32_t> Picture()
{
    std::vector<std::uint32_t> p(64 * 48);
    std::uint32_t seed = 12345;
    for (auto& texel : p)
    {
        seed = seed * 1103515245u + 12345u;
        texel = 0xFF000000u | ((seed >> 8) & 0xFFFFFFu);
    }
    return p;
}

void CheckSpriteAt(const Pixels& frame, int x0, int y0, const std::vector<std::uint32_t>& picture,
                   const std::string& what)
{
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if ((frame.At(static_cast<unsigned>(x0 + x), static_cast<unsigned>(y0 + y)) & 0xFFFFFFu) !=
                (picture[static_cast<std::size_t>(y) * 64 + x] & 0xFFFFFFu))
            {
                if (wrong++ == 0)
                    std::printf(
                        "first difference at %d,%d: %s, expected %s\n", x, y,
                        Hex(frame.At(static_cast<unsigned>(x0 + x), static_cast<unsigned>(y0 + y))).c_str(),
                        Hex(picture[static_cast<std::size_t>(y) * 64 + x]).c_str());
            }
    Check(wrong == 0,
          what + ": sprite at scale 1 matches its image (" + std::to_string(wrong) + " texels differ)");
}

int RunWindow()
{
    const std::vector<std::uint32_t> picture = Picture();
    WriteFile("picture.png", rendertest::EncodePng(64, 48, picture, rendertest::PngKind::Rgba8));
    // Transparent white: drawn with inverse-source-colour blending it would blacken what is below.
    WriteFile("clear.png", rendertest::EncodePng(8, 8, std::vector<std::uint32_t>(64, 0x00FFFFFFu),
                                                 rendertest::PngKind::Rgba8));

    // One step of alpha on white.
    WriteFile("faint.png", rendertest::EncodePng(8, 8, std::vector<std::uint32_t>(64, 0x01FFFFFFu),
                                                 rendertest::PngKind::Rgba8));
    WriteFile("leaf.jpg", rendertest::EncodeJpeg(16, 16, std::vector<std::uint32_t>(256, 0xFF0000u)));
    WriteFile("leaf_a.jpg", rendertest::EncodeJpeg(16, 16, std::vector<std::uint32_t>(256, 0x80u), true));

    platform::RegisterWindowClass("readback", &Procedure, nullptr);
    platform::WindowHandle window =
        platform::CreateWindow("readback", "readback", platform::WS_VISIBLE | platform::WS_CAPTION, 800, 600);
    if (window == nullptr)
    {
        std::printf("FAILED: no window\n");
        return 1;
    }
    platform::ShowWindow(window);
    int status = 0;
    {
        FileSysManager files;
        RenderSystem renderer(window, 800, 600, true);
        SpriteManager sprites;
        Check(renderer.HasDevice(), "a device on the window");
        if (!renderer.HasDevice())
            return 1;

        Sprite* sprite = sprites.CreateSprite("picture.png");
        Sprite* blank = sprites.CreateSprite("empty");
        Sprite* transparent = sprites.CreateSprite("clear.png");
        Check(sprite->GetTexture() != nullptr && transparent->GetTexture() != nullptr, "images loaded");

        renderer.SetClearColour(Colour(0.0f, 0.0f, 0.0f, 1.0f));
        Frame(renderer,
              [&]
              {
                  sprite->Draw(100, 50);
                  sprite->Draw(301, 203);
              });
        Pixels frame = BackBuffer();
        CheckSpriteAt(frame, 100, 50, picture, "at 100,50");
        CheckSpriteAt(frame, 301, 203, picture, "at 301,203");
        Check((frame.At(99, 50) & 0xFFFFFF) == 0 && (frame.At(164, 50) & 0xFFFFFF) == 0 &&
                  (frame.At(100, 49) & 0xFFFFFF) == 0 && (frame.At(100, 98) & 0xFFFFFF) == 0,
              "nothing drawn beside the sprite");

        // Coordinates past the texture wrap around (a picture whose sides are not powers of two).
        sprite->MoveUV(0.5f, 0.25f);
        Frame(renderer, [&] { sprite->Draw(100, 50); });
        sprite->MoveUV(-0.5f, -0.25f);
        {
            std::vector<std::uint32_t> wrapped(picture.size());
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    wrapped[static_cast<std::size_t>(y) * 64 + x] =
                        picture[static_cast<std::size_t>((y + 12) % 48) * 64 + (x + 32) % 64];
            CheckSpriteAt(BackBuffer(), 100, 50, wrapped, "scrolled by half and a quarter");
        }

        // A texture-less quad shows its own colour.
        blank->SetColour(0.2f, 0.4f, 0.6f, 1.0f);
        Frame(renderer, [&] { blank->DrawScale(400, 300, 50, 40); });
        frame = BackBuffer();
        Check(Near(frame.At(425, 320), 0x336699u, 1), "texture-less quad " + Hex(frame.At(425, 320)));
        Check(Near(frame.At(400, 300), 0x336699u, 1) && Near(frame.At(449, 339), 0x336699u, 1) &&
                  (frame.At(450, 320) & 0xFFFFFF) == 0 && (frame.At(425, 340) & 0xFFFFFF) == 0,
              "texture-less quad covers exactly its rectangle");

        // The three blend modes over a known background.
        const float dst[3] = {128.0f / 255, 64.0f / 255, 191.0f / 255};
        const float src[3] = {1.0f, 128.0f / 255, 0.0f};
        const float a = 128.0f / 255;
        renderer.SetClearColour(Colour(0.5f, 0.25f, 0.75f, 1.0f));
        blank->SetColour(1.0f, 0.5f, 0.0f, 0.5f);
        for (int mode = 0; mode < 3; ++mode)
        {
            blank->SetBlendMode(mode);
            Frame(renderer, [&] { blank->DrawScale(10, 10, 20, 20); });
            frame = BackBuffer();
            std::uint32_t expected = 0;
            for (int c = 0; c < 3; ++c)
            {
                float out = src[c] * a + dst[c] * (mode == 0 ? 1 - a : mode == 1 ? 1 - src[c] : 1.0f);
                out = out > 1 ? 1 : out;
                expected |= static_cast<std::uint32_t>(out * 255 + 0.5f) << (16 - 8 * c);
            }
            Check(Near(frame.At(20, 20), expected, 2), "blend mode " + std::to_string(mode) + ": " +
                                                           Hex(frame.At(20, 20)) + ", expected " +
                                                           Hex(expected));
            Check(Near(frame.At(5, 5), 0x8040BFu, 1), "background " + Hex(frame.At(5, 5)));
        }

        // A JPEG with its alpha partner: filled through a texture lock rather than decoded by the
        // device; half alpha over the same background.
        {
            Sprite* leaf = sprites.CreateSprite("leaf.jpg");
            Check(leaf->GetTexture() != nullptr, "JPEG pair loaded");
            Frame(renderer, [&] { leaf->Draw(600, 400); });
            frame = BackBuffer();
            const float alpha = 128.0f / 255;
            std::uint32_t expected = 0;
            const float colour[3] = {1.0f, 0.0f, 0.0f};
            for (int c = 0; c < 3; ++c)
                expected |=
                    static_cast<std::uint32_t>((colour[c] * alpha + dst[c] * (1 - alpha)) * 255 + 0.5f)
                    << (16 - 8 * c);
            Check(Near(frame.At(608, 408), expected, 3),
                  "JPEG pair blended: " + Hex(frame.At(608, 408)) + ", expected " + Hex(expected));
        }

        // Alpha 0 never reaches the target, whatever the blend mode would do with it.
        transparent->SetBlendMode(1);
        Frame(renderer, [&] { transparent->DrawScale(200, 200, 40, 40); });
        frame = BackBuffer();
        Check(Near(frame.At(220, 220), 0x8040BFu, 1), "alpha 0 discarded: " + Hex(frame.At(220, 220)));

        // Alpha that rounds to 0 in 8 bits (one step of texture alpha at a quarter of vertex
        // alpha) leaves the target exactly as it was in every blend mode; at full vertex alpha the
        // same texel passes and is drawn.
        {
            Sprite* faint = sprites.CreateSprite("faint.png");
            Check(faint->GetTexture() != nullptr, "faint image loaded");
            for (int mode = 0; mode < 3; ++mode)
            {
                faint->SetBlendMode(mode);
                faint->SetColour(1.0f, 1.0f, 1.0f, 0.25f);
                Frame(renderer, [&] { faint->DrawScale(200, 200, 40, 40); });
                frame = BackBuffer();
                Check(frame.At(220, 220) == frame.At(5, 5) && frame.At(200, 239) == frame.At(5, 5),
                      "blend mode " + std::to_string(mode) + ", alpha below half a step: " +
                          Hex(frame.At(220, 220)) + " over " + Hex(frame.At(5, 5)));
            }
            faint->SetBlendMode(2);
            faint->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
            Frame(renderer, [&] { faint->DrawScale(200, 200, 40, 40); });
            frame = BackBuffer();
            Check(frame.At(220, 220) != frame.At(5, 5),
                  "one step of alpha drawn: " + Hex(frame.At(220, 220)));
        }

        // An injected loss: frames go on, the device comes back, drawing resumes.
        renderer.SetClearColour(Colour(0.0f, 0.0f, 0.0f, 1.0f));
        platform::SimulateDeviceLoss(2);
        Check(Frame(renderer, [&] { sprite->Draw(100, 50); }) == platform::GraphicsResult::DeviceLost,
              "present reports the loss");
        bool sawLost = renderer.IsDeviceLost();
        for (int i = 0; i < 6; ++i)
            Frame(renderer, [&] { sprite->Draw(100, 50); });
        Check(sawLost && !renderer.IsDeviceLost(), "device recovered");
        Frame(renderer, [&] { sprite->Draw(120, 70); });
        frame = BackBuffer();
        CheckSpriteAt(frame, 120, 70, picture, "after the loss");

        // A switch to full screen and back rebuilds the buffers on the same context.
        renderer.ResetDevice(false);
        renderer.ResetDevice(true);
        Check(!renderer.IsDeviceLost(), "mode switches accepted");
        Frame(renderer, [&] { sprite->Draw(130, 90); });
        CheckSpriteAt(BackBuffer(), 130, 90, picture, "after two mode switches");

        // A window of the game's size is drawn into directly: the same frame shows the same
        // pixels there as in the kept back buffer, blend modes and discarded alpha included.
        {
            renderer.SetClearColour(Colour(0.5f, 0.25f, 0.75f, 1.0f));
            auto scene = [&]
            {
                sprite->Draw(100, 50);
                for (int mode = 0; mode < 3; ++mode)
                {
                    blank->SetBlendMode(mode);
                    blank->DrawScale(300 + 40 * mode, 300, 30, 30);
                }
                transparent->DrawScale(120, 60, 40, 40);
            };
            Frame(renderer, scene);
            const Pixels kept = BackBuffer();
            platform::KeepBackBuffer(false);
            Frame(renderer, scene);
            platform::CaptureNextPresent();
            Frame(renderer, scene);
            Pixels shown;
            Check(platform::GetPresentCapture(shown.data, shown.width, shown.height), "window captured");
            std::size_t differing = 0;
            if (shown.width == kept.width && shown.height == kept.height)
                for (std::size_t i = 0; i < kept.data.size(); ++i)
                    differing += (kept.data[i] & 0xFFFFFFu) != (shown.data[i] & 0xFFFFFFu) ? 1 : 0;
            Check(shown.width == kept.width && shown.height == kept.height && differing == 0,
                  "direct drawing matches the back buffer (" + std::to_string(differing) + " pixels differ)");
            platform::KeepBackBuffer(true);
        }
        sprites.DeleteAll();
    }
    platform::DestroyWindow(window);
    platform::ReleaseWindow(window);
    status = windowprogram::Failures() == 0 ? 0 : 1;
    return status;
}

int RunFullScreen(int desktopWidth, int desktopHeight)
{
    const bool tall = desktopWidth * 3 < desktopHeight * 4;
    WriteFile("red.png", rendertest::EncodePng(64, 48, std::vector<std::uint32_t>(64 * 48, 0xFFFF0000u),
                                               rendertest::PngKind::Rgba8));
    platform::RegisterWindowClass("readback", &Procedure, nullptr);
    platform::WindowHandle window =
        platform::CreateWindow("readback", "readback", platform::WS_POPUP | platform::WS_VISIBLE, 800, 600);
    if (window == nullptr)
    {
        std::printf("FAILED: no window\n");
        return 1;
    }
    // Without a window manager the X server does not resize a window that asks for full
    // screen, so it is given the desktop's size first.
    platform::PlaceWindowCentred(window, desktopWidth, desktopHeight);
    platform::SetWindowStyle(window, platform::WS_POPUP | platform::WS_VISIBLE);
    platform::ShowWindow(window);
    {
        FileSysManager files;
        RenderSystem renderer(window, 800, 600, false);
        SpriteManager sprites;
        if (!renderer.HasDevice())
        {
            std::printf("FAILED: no device\n");
            return 1;
        }
        if (tall)
            Check(renderer.GetAspect() == 800.0f / 600.0f,
                  "tall desktop aspect " + std::to_string(renderer.GetAspect()));
        else
            Check(renderer.GetAspect() > 1.7f, "wide desktop aspect " + std::to_string(renderer.GetAspect()));
        Sprite* red = sprites.CreateSprite("red.png");
        Sprite* bars = sprites.CreateSprite("empty");
        bars->SetColour(0.0f, 0.0f, 0.0f, 1.0f);
        renderer.SetClearColour(Colour(0.0f, 0.0f, 1.0f, 1.0f));
        Pixels shown;
        for (int i = 0; i < 20; ++i)
        {
            if (i == 19)
                platform::CaptureNextPresent();
            Frame(renderer,
                  [&]
                  {
                      red->Draw(0, 0);
                      renderer.DrawSideBars(bars);
                  });
        }
        Check(platform::GetPresentCapture(shown.data, shown.width, shown.height), "window captured");
        if (!shown.data.empty())
        {
            std::printf("window %ux%u\n", shown.width, shown.height);
            if (std::getenv("READBACK_DUMP") != nullptr)
            {
                std::ofstream dump("window.ppm", std::ios::binary);
                dump << "P6\n" << shown.width << " " << shown.height << "\n255\n";
                for (std::uint32_t c : shown.data)
                    dump.put(static_cast<char>(c >> 16))
                        .put(static_cast<char>(c >> 8))
                        .put(static_cast<char>(c));
            }
            const bool covers = shown.width == static_cast<unsigned>(desktopWidth) &&
                                shown.height == static_cast<unsigned>(desktopHeight);
            Check(covers, "window covers the desktop");
            const unsigned mid = shown.height / 2;
            if (!covers)
            {
                // Nothing further can be read at the expected places.
            }
            else if (tall)
            {
                // 1280 x 960 across the middle: 32 rows of black above and below, and the
                // 64 x 48 sprite at game 0, 0 covers 102 x 77 pixels from row 32.
                for (unsigned y : {0u, 31u, 992u, 1023u})
                    for (unsigned x : {5u, 640u, 1274u})
                        Check((shown.At(x, y) & 0xFFFFFF) == 0, "bar black at " + std::to_string(x) + "," +
                                                                    std::to_string(y) + ": " +
                                                                    Hex(shown.At(x, y)));
                Check(Near(shown.At(640, mid), 0x0000FFu, 1) && Near(shown.At(5, 120), 0x0000FFu, 1) &&
                          Near(shown.At(1274, 985), 0x0000FFu, 1),
                      "game area shows the clear colour edge to edge: " + Hex(shown.At(1274, 985)));
                Check(Near(shown.At(50, 34), 0xFF0000u, 1) && Near(shown.At(100, 106), 0xFF0000u, 1),
                      "sprite at game 0,0 in the game area's shape: " + Hex(shown.At(100, 106)));
                Check(Near(shown.At(50, 112), 0x0000FFu, 1) && Near(shown.At(106, 50), 0x0000FFu, 1),
                      "sprite no taller than its width allows: " + Hex(shown.At(50, 112)));
                // The pointer through the same rectangle: window points to game points.
                const struct
                {
                    int x, y, gameX, gameY;
                } points[] = {{640, 512, 400, 300}, {0, 32, 0, 0}, {1279, 991, 799, 599}, {100, 10, 62, -14}};
                for (const auto& p : points)
                {
                    // The window covers the desktop from its corner: desktop points are its points.
                    const platform::CursorPoint game = platform::ScreenToClient(window, {p.x, p.y});
                    Check(game.x == p.gameX && game.y == p.gameY,
                          "pointer " + std::to_string(p.x) + "," + std::to_string(p.y) + " to game " +
                              std::to_string(game.x) + "," + std::to_string(game.y));
                }
            }
            else
            {
                // The game area spans 800 of the 1066 units across: about 960 of the 1280 pixels.
                Check((shown.At(5, mid) & 0xFFFFFF) == 0 && (shown.At(150, mid) & 0xFFFFFF) == 0,
                      "left side bar black: " + Hex(shown.At(150, mid)));
                Check((shown.At(1274, mid) & 0xFFFFFF) == 0 && (shown.At(1130, mid) & 0xFFFFFF) == 0,
                      "right side bar black: " + Hex(shown.At(1130, mid)));
                Check(Near(shown.At(640, mid), 0x0000FFu, 1) && Near(shown.At(170, mid), 0x0000FFu, 1) &&
                          Near(shown.At(1110, mid), 0x0000FFu, 1),
                      "game area shows the clear colour: " + Hex(shown.At(170, mid)));
                Check(Near(shown.At(200, 20), 0xFF0000u, 1),
                      "sprite at game 0,0 stretched: " + Hex(shown.At(200, 20)));
            }
        }
        sprites.DeleteAll();
    }
    platform::DestroyWindow(window);
    platform::ReleaseWindow(window);
    return windowprogram::Failures() == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Every check reads the frame back after its Present.
    platform::KeepBackBuffer(true);
    const std::string mode = argc > 1 ? argv[1] : "";
    int status = 2;
    if (mode == "window")
        status = RunWindow();
    else if (mode == "fullscreen")
        status = RunFullScreen(1280, 720);
    else if (mode == "fullscreen-tall")
        status = RunFullScreen(1280, 1024);
    else
        std::printf("usage: %s window|fullscreen|fullscreen-tall\n", argv[0]);
    std::printf("%s\n", status == 0 ? "all checks passed" : "checks failed");
    return status;
}
