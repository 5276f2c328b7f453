// The map with the real cave scene behind it: the cave made by the location scenes' maker is
// the map's background, at its first step, and its layers are drawn in the intro's fade, the
// camera move and the flight (modes 2 to 4).

#include "MapFixture.h"

#include "CaveScene.h"
#include "LocationScenes.h"

#include "Render/Sprite.h"
#include "Render/Texture.h"

#include <cstdio>

namespace
{

class CaveMapTest : public maptest::MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        g_bookContainer = nullptr;
        WriteFile("cave_rock.png", testimage::MakePng(32, 32));
        WriteFile("cave_bk.lua", R"(cave_bk = { { Type = 0, Image = "cave_rock.png" } })");
        WriteFile("cave_bk_ex.lua", "book_pos = {100, 100}\n");
        for (const char* name : {"cave_waterfall", "cave_door", "cave_light", "win_medal", "win_text",
                                 "cave_fire01", "cave_fire02", "cave_fire03", "cave_fire04", "cave_fire05",
                                 "cave_fire06", "cave_book", "cave_book1"})
            WriteFile(std::string(name) + ".particle", maptest::ShortEffect(name));
        for (int i = 1; i <= CaveScene::kBookFrames; ++i)
        {
            char name[16];
            std::snprintf(name, sizeof name, "book%02d.png", i);
            WriteFile(name, testimage::MakePng(8, 8));
        }
        WriteFile("intro_text.gui",
                  "Font = \"intro.fnt\"\nText01 = { { Caption = \"abc\", Pos = {100, 200} } }\n"
                  "BookTextLeft = { Pos = {0, 0} }\n");
        map.SetCaveSceneMaker(&scenes);
    }

    void TearDown() override
    {
        MapFixture::TearDown();
        g_bookContainer = nullptr;
    }

    // Quads of that image in the last drawn pass.
    std::size_t Drawn(const std::string& image)
    {
        Sprite* probe = mSprites->CreateSprite(image);
        const unsigned serial = probe->GetTexture() != nullptr
                                    ? testplatform::TextureSerial(probe->GetTexture()->GetDeviceTexture())
                                    : 0;
        mSprites->Delete(probe);
        std::size_t quads = 0;
        for (const testplatform::GraphicsDraw& d : testplatform::Draws())
            if (d.textureSerial == serial)
                quads += d.vertexBytes.size() / (4 * sizeof(Vertex));
        return quads;
    }

    LocationScenes scenes;
};

TEST_F(CaveMapTest, TheCaveIsDrawnBehindTheIntroTheCameraAndTheFlight)
{
    map.Load();
    auto* cave = dynamic_cast<CaveScene*>(map.GetBackground());
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(g_scenes.mData[4], cave);
    EXPECT_EQ(cave->GetStep(), 0);
    map.SetMode(1);
    Step();
    EXPECT_EQ(Drawn("cave_rock.png"), 0u);
    for (int mode = 2; mode <= 4; ++mode)
    {
        map.SetMode(mode);
        Step();
        EXPECT_EQ(Drawn("cave_rock.png"), 1u) << mode;
    }
    EXPECT_GT(cave->GetTime(), 0.0f);
}

} // namespace
