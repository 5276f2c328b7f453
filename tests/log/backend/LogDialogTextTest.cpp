// The log windows' lines drawn into a plain surface, without a display: Windows-1252 text shows
// letter for letter in the dialogs' face, within its row and cut at the right edge.
#include "../../../platform/common/TextCodec.h"
#include "../../../platform/sdl/SdlDialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

constexpr int kWidth = 64;
constexpr int kHeight = 20;
constexpr int kLeft = 2;
constexpr int kTop = 4;
// The list's line height.
constexpr int kRow = 11;
constexpr Uint32 kPaper = 0xFFFFFFu;

using Picture = std::vector<Uint32>;

Picture Draw(const std::string& text, int right = kWidth, SDL_Color ink = {0, 0, 0, 0xFF})
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    if (surface == nullptr)
        return {};
    // A window's surface: colour without alpha.
    SDL_FillRect(surface, nullptr, kPaper);
    platform::sdl::DrawDialogText(surface, kLeft, kTop, right, text, ink);
    Picture picture(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture[y * kWidth + x] =
                static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFFu;
    SDL_FreeSurface(surface);
    return picture;
}

int Inked(const Picture& picture)
{
    int count = 0;
    for (Uint32 pixel : picture)
        count += pixel != kPaper;
    return count;
}

class LogDialogText : public ::testing::Test
{
protected:
    void TearDown() override { platform::sdl::CloseDialogFace(); }
};

TEST_F(LogDialogText, EveryWindows1252CharacterShowsAsItself)
{
    // A face without a character shows one and the same box for each, a code that drops them
    // shows question marks: either way two characters would draw alike.
    std::map<Picture, unsigned> seen;
    const Picture question = Draw("?");
    for (unsigned byte = 0x21; byte <= 0xFF; ++byte)
    {
        // No-break space and soft hyphen draw nothing of their own.
        if (byte == 0x7F || byte == 0xA0 || byte == 0xAD ||
            platform::Cp1252ToCodePoint(static_cast<unsigned char>(byte)) == 0)
            continue;
        const Picture picture = Draw(std::string(1, static_cast<char>(byte)));
        EXPECT_GT(Inked(picture), 0) << std::hex << byte;
        if (byte != '?')
        {
            EXPECT_NE(picture, question) << std::hex << byte;
        }
        const auto [at, added] = seen.emplace(picture, byte);
        EXPECT_TRUE(added) << std::hex << byte << " draws as " << at->second;
    }
}

TEST_F(LogDialogText, ControlAndUnassignedBytesShowAsQuestionMarks)
{
    const Picture question = Draw("?");
    for (const char* text : {"\t", "\x81", "\x9D", "\x7F"})
        EXPECT_EQ(Draw(text), question) << static_cast<unsigned>(static_cast<unsigned char>(text[0]));
}

TEST_F(LogDialogText, StaysInItsRowAndStopsAtTheRightEdge)
{
    const int right = 30;
    const Picture picture = Draw("WWWWWWWWWWWWWWWW \xC4gypten", right, SDL_Color{0xFF, 0, 0, 0xFF});
    ASSERT_GT(Inked(picture), 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const bool inside = x >= kLeft && x < right && y >= kTop && y < kTop + kRow;
            if (!inside)
            {
                EXPECT_EQ(picture[y * kWidth + x], kPaper) << x << "," << y;
            }
        }
    // Red ink over white paper: only red and its blends towards white (the blend may lose a
    // step or two of the red).
    for (Uint32 pixel : picture)
    {
        const Uint32 red = pixel >> 16, green = (pixel >> 8) & 0xFFu, blue = pixel & 0xFFu;
        EXPECT_TRUE(red >= 0xF0u && green == blue && green <= red) << std::hex << pixel;
    }
    EXPECT_EQ(Inked(Draw("", right)), 0);
    EXPECT_EQ(Inked(Draw("W", kLeft)), 0);
}

} // namespace
