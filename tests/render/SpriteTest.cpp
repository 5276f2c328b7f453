/*
 * Checks what a sprite turns its description, source rectangle and drawing calls into: four
 * vertices with positions, texture coordinates and a colour. Some tests read the quad straight
 * from the render data, others draw inside a pass and inspect what reached the graphics layer,
 * which also shows when nothing was drawn. Several drawing calls change the sprite's source
 * rectangle, so within a test later expectations can depend on earlier calls. The remaining tests
 * cover Lua stack balance, overriding, and the sharing and release of textures.
 */
#include "Render/Sprite.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "SpriteTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

using spritetest::QuadOf;
using spritetest::SpriteFixture;

// Expected position and texture coordinates of one vertex. Depth is left out because the
// comparison expects 0.5 throughout.
struct Corner
{
    float x, y, u, v;
};

// After a draw the order is bottom left, bottom right, top right, top left, with y growing
// downwards. A failed size assertion leaves only this helper, so tests that index the vertices
// themselves assert the size again.
void ExpectQuad(const std::vector<Vertex>& quad, const Corner (&expected)[4])
{
    ASSERT_EQ(quad.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_FLOAT_EQ(quad[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(quad[i].y, expected[i].y);
        EXPECT_FLOAT_EQ(quad[i].u, expected[i].u);
        EXPECT_FLOAT_EQ(quad[i].v, expected[i].v);
        EXPECT_FLOAT_EQ(quad[i].z, 0.5f);
    }
}

using SpriteTest = SpriteFixture;

TEST_F(SpriteTest, DescriptionWithImageDrawsAtPixelSizeThroughTheRenderer)
{
    // The file is lower case while the description says 'Hill.PNG', so the load also proves that
    // the look-up ignores case.
    WriteImage("hill.png", 256, 128);
    RunScript("Hill = { Image = 'Hill.PNG' }");
    Sprite* sprite = mSprites->CreateSprite(Global("Hill"));
    ASSERT_NE(sprite->GetTexture(), nullptr);
    EXPECT_EQ(sprite->GetSrcRect(), Rect(0, 0, 256, 128));
    EXPECT_FLOAT_EQ(sprite->GetTextureWidth(), 256.0f);
    EXPECT_FLOAT_EQ(sprite->GetTextureHeight(), 128.0f);

    const std::vector<Vertex> drawn = DrawInPass([&] { sprite->Draw(10, 20); });
    // The quad spans 10 + 256 = 266 and 20 + 128 = 148, with v = 1 along the bottom edge.
    ExpectQuad(drawn, {{10, 148, 0, 1}, {266, 148, 1, 1}, {266, 20, 1, 0}, {10, 20, 0, 0}});
    for (const Vertex& v : drawn)
        EXPECT_EQ(v.colour, 0xFFFFFFFFu);
    ASSERT_EQ(testplatform::Draws().size(), 1u);
    EXPECT_EQ(testplatform::Draws()[0].texture, sprite->GetTexture()->GetDeviceTexture());
    EXPECT_EQ(sprite->GetPos().x, 10.0f);
    EXPECT_EQ(sprite->GetPos().y, 20.0f);
    EXPECT_TRUE(testplatform::Reports().empty());
}

// One description key at a time, each checked on the sprite it makes.
struct DescriptionCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* table;
    std::function<void(const Sprite&)> check;
};

class SpriteDescriptionTest : public SpriteFixture, public ::testing::WithParamInterface<DescriptionCase>
{
};

TEST_P(SpriteDescriptionTest, ReadsKey)
{
    WriteImage("wide.png", 128, 64);
    RunScript(std::string("S = ") + GetParam().table);
    Sprite* sprite = mSprites->CreateSprite(Global("S"));
    GetParam().check(*sprite);
    // Malformed values pass through here too, so they must be handled without a report.
    EXPECT_TRUE(testplatform::Reports().empty());
}

// Malformed values are paired with good ones to pin down the fallbacks. Blend names match exactly:
// 'add' gives 2, 'alpha' gives 0, other text gives 1, and a value that is not text leaves 0.
const DescriptionCase kDescriptionCases[] = {
    {"SrcRectOfThreeNumbersIsEmpty", "{ Image = 'wide.png', SrcRect = { 0, 0, 64 } }",
     [](const Sprite& s)
     {
         // A list that is too short gives an empty rectangle, not the whole 128 x 64 image, so the
         // right-hand u is 0 as well.
         EXPECT_EQ(s.GetSrcRect(), Rect());
         const std::vector<Vertex> q = QuadOf(s.GetRenderData());
         EXPECT_FLOAT_EQ(q[1].u, 0.0f);
     }},
    {"SrcRectSetsTextureCoordinates", "{ Image = 'wide.png', SrcRect = { 32, 16, 96, 48 } }",
     [](const Sprite& s)
     {
         EXPECT_EQ(s.GetSrcRect(), Rect(32, 16, 96, 48));
         const std::vector<Vertex> q = QuadOf(s.GetRenderData());
         // Pixels are divided by the texture size: 32 / 128 = 0.25 and 96 / 128 = 0.75 across, 48
         // / 64 = 0.75 at the bottom and 16 / 64 = 0.25 at the top.
         EXPECT_FLOAT_EQ(q[0].u, 0.25f);
         EXPECT_FLOAT_EQ(q[0].v, 0.75f);
         EXPECT_FLOAT_EQ(q[2].u, 0.75f);
         EXPECT_FLOAT_EQ(q[2].v, 0.25f);
     }},
    {"ColourOfThreeNumbersIsWhite", "{ Colour = { 1, 0, 0 } }",
     [](const Sprite& s)
     {
         // Had the three numbers been used, green would be 0; the incomplete colour is dropped as
         // a whole.
         EXPECT_FLOAT_EQ(s.GetColour().g, 1.0f);
         EXPECT_EQ(s.GetRenderData().mVertexData[0].colour, 0xFFFFFFFFu);
     }},
    {"ColourGoesToEveryVertex", "{ Colour = { 1, 0.5, 0, 0.25 } }",
     [](const Sprite& s)
     {
         // The packed word is alpha, red, green, blue. Values are not simply cut off: 0.25 * 255 =
         // 63.75 ends as 0x40, not 0x3F, and 0.5 as 0x80.
         EXPECT_FLOAT_EQ(s.GetColour().g, 0.5f);
         for (const Vertex& v : QuadOf(s.GetRenderData()))
             EXPECT_EQ(v.colour, 0x40FF8000u);
     }},
    {"BlendAdd", "{ BlendMode = 'add' }", [](const Sprite& s) { EXPECT_EQ(s.GetBlendMode(), 2); }},
    {"BlendAlpha", "{ BlendMode = 'alpha' }", [](const Sprite& s) { EXPECT_EQ(s.GetBlendMode(), 0); }},
    {"BlendCapitalisedIsInverseColour", "{ BlendMode = 'Add' }",
     [](const Sprite& s) { EXPECT_EQ(s.GetBlendMode(), 1); }},
    // A number passes the string test (it converts to text), and "2" is neither name.
    {"BlendNumberCountsAsText", "{ BlendMode = 2 }", [](const Sprite& s) { EXPECT_EQ(s.GetBlendMode(), 1); }},
    {"BlendTableIsIgnored", "{ BlendMode = { 'add' } }",
     [](const Sprite& s) { EXPECT_EQ(s.GetBlendMode(), 0); }},
    {"MirrorHSwapsU", "{ Image = 'wide.png', SrcRect = { 0, 0, 64, 64 }, MirrorH = 1 }",
     [](const Sprite& s)
     {
         // The right source edge, 64 / 128 = 0.5, now belongs to the left vertices 0 and 3.
         // Positions are not what mirrors the image.
         const std::vector<Vertex> q = QuadOf(s.GetRenderData());
         EXPECT_FLOAT_EQ(q[0].u, 0.5f);
         EXPECT_FLOAT_EQ(q[3].u, 0.5f);
         EXPECT_FLOAT_EQ(q[1].u, 0.0f);
         EXPECT_FLOAT_EQ(q[2].u, 0.0f);
         EXPECT_TRUE(s.IsMirroredH());
     }},
    {"MirrorVSwapsV", "{ Image = 'wide.png', SrcRect = { 0, 0, 64, 32 }, MirrorV = 1 }",
     [](const Sprite& s)
     {
         // Here the lower source edge, 32 / 64 = 0.5, moves to vertices 2 and 3.
         const std::vector<Vertex> q = QuadOf(s.GetRenderData());
         EXPECT_FLOAT_EQ(q[0].v, 0.0f);
         EXPECT_FLOAT_EQ(q[1].v, 0.0f);
         EXPECT_FLOAT_EQ(q[2].v, 0.5f);
         EXPECT_FLOAT_EQ(q[3].v, 0.5f);
     }},
    {"MirrorAsBooleanIsAbsent", "{ Image = 'wide.png', MirrorH = true }",
     [](const Sprite& s)
     {
         // The flag must be a number; a Lua boolean does not count, so even true leaves the sprite
         // unmirrored.
         EXPECT_FALSE(s.IsMirroredH());
         EXPECT_FLOAT_EQ(s.GetRenderData().mVertexData[0].u, 0.0f);
     }},
    {"PosNeedsTwoNumbers", "{ Pos = { 5 } }",
     [](const Sprite& s)
     {
         // The single number is not taken for x alone.
         EXPECT_FLOAT_EQ(s.GetPos().x, 0.0f);
         EXPECT_FLOAT_EQ(s.GetPos().y, 0.0f);
     }},
    {"PosIsRead", "{ Pos = { 5, '7' } }",
     [](const Sprite& s)
     {
         // Text that converts to a number is accepted, as the '7' shows.
         EXPECT_FLOAT_EQ(s.GetPos().x, 5.0f);
         EXPECT_FLOAT_EQ(s.GetPos().y, 7.0f);
     }},
    {"WithoutImageTextureIsOneByOne", "{ SrcRect = { 0, 0, 2, 3 } }",
     [](const Sprite& s)
     {
         EXPECT_EQ(s.GetTexture(), nullptr);
         EXPECT_FLOAT_EQ(s.GetTextureWidth(), 1.0f);
         // With a texture size of 1 x 1 the division changes nothing, so texture coordinates equal
         // the rectangle's pixel values.
         EXPECT_FLOAT_EQ(s.GetRenderData().mVertexData[1].u, 2.0f);
         EXPECT_FLOAT_EQ(s.GetRenderData().mVertexData[0].v, 3.0f);
     }},
};

INSTANTIATE_TEST_SUITE_P(Keys, SpriteDescriptionTest, ::testing::ValuesIn(kDescriptionCases),
                         [](const ::testing::TestParamInfo<DescriptionCase>& testCase)
                         { return testCase.param.name; });

TEST_F(SpriteTest, ReaderLeavesTheLuaStackAsItWas)
{
    WriteImage("wide.png", 128, 64);
    RunScript("S = { Image = 'wide.png', Pos = { 1, 2 }, SrcRect = { 0, 0, 8, 8 }, Colour = { 1, 1, 1, 1 },"
              " BlendMode = 'add', MirrorH = 1, MirrorV = 0 }");
    // Taken before the table is fetched, so the one extra slot allowed at the end is the table's
    // own. Anything the reader pushed and failed to pop would raise the count further.
    const int top = mScript.GetTop();
    LuaObject table = Global("S");
    Sprite sprite(table);
    EXPECT_EQ(mScript.GetTop(), top + 1);
}

TEST_F(SpriteTest, EmptyNameMakesNoTextureButOtherCasesAreLookedUp)
{
    // A file really named "empty": only the exact name "empty" skips the look-up.
    WriteImage("empty", 16, 8);
    Sprite* none = mSprites->CreateSprite("empty");
    EXPECT_EQ(none->GetTexture(), nullptr);
    EXPECT_EQ(none->GetSrcRect(), Rect());

    Sprite* looked = mSprites->CreateSprite("Empty");
    ASSERT_NE(looked->GetTexture(), nullptr);
    EXPECT_EQ(looked->GetSrcRect(), Rect(0, 0, 16, 8));
    // The name keeps the caller's spelling although the file was found under another case.
    EXPECT_EQ(looked->GetImageName(), "Empty");

    // Untextured quads draw in their vertex colours with no texture bound.
    none->SetColour(0, 0, 0, 1);
    // The source rectangle is empty here, so the 4 x 600 size comes entirely from the call.
    const std::vector<Vertex> drawn = DrawInPass([&] { none->DrawScale(0, 0, 4, 600); });
    ASSERT_EQ(testplatform::Draws().size(), 1u);
    EXPECT_EQ(testplatform::Draws()[0].texture, nullptr);
    EXPECT_FLOAT_EQ(drawn[1].x, 4.0f);
    EXPECT_EQ(drawn[0].colour, 0xFF000000u);
}

TEST_F(SpriteTest, DrawingOperationsPlaceTheQuad)
{
    WriteImage("wide.png", 128, 64);
    Sprite* sprite = mSprites->CreateSprite("wide.png");

    sprite->DrawScale(5, 6, 40, 30);
    // Only the positions stretch, to 5 + 40 = 45 and 6 + 30 = 36; the texture coordinates still
    // cover the whole image.
    ExpectQuad(QuadOf(sprite->GetRenderData()), {{5, 36, 0, 1}, {45, 36, 1, 1}, {45, 6, 1, 0}, {5, 6, 0, 0}});

    // The last four numbers are edges, not a size: 64 to 128 by 0 to 32 makes a 64 x 32 quad,
    // which ends at 65 and 34.
    sprite->DrawSrc(1, 2, 64, 0, 128, 32);
    EXPECT_EQ(sprite->GetSrcRect(), Rect(64, 0, 128, 32));
    ExpectQuad(QuadOf(sprite->GetRenderData()),
               {{1, 34, 0.5f, 0.5f}, {65, 34, 1, 0.5f}, {65, 2, 1, 0}, {1, 2, 0.5f, 0}});

    // Fractions are cut from the rectangle, so 0.9 becomes 0 and 32.7 becomes 32.
    sprite->DrawSrc(0, 0, Rect(0.9f, 0, 32.7f, 16));
    EXPECT_EQ(sprite->GetSrcRect(), Rect(0, 0, 32, 16));

    sprite->DrawAt(Vector2(-3.7f, 4.9f));
    // Positions are cut towards zero: -3.7 gives -3, where rounding down would give -4. The right
    // edge is -3 + 32 = 29, using the width left by the previous call.
    EXPECT_FLOAT_EQ(sprite->GetRenderData().mVertexData[3].x, -3.0f);
    EXPECT_FLOAT_EQ(sprite->GetRenderData().mVertexData[3].y, 4.0f);
    EXPECT_FLOAT_EQ(sprite->GetRenderData().mVertexData[1].x, 29.0f);
}

TEST_F(SpriteTest, DrawExScalesAboutTheCentreAndTurnsAboutThePoint)
{
    // Without a texture, u and v stay in plain pixels, which makes the source edges easy to read
    // below.
    Sprite* sprite = mSprites->CreateSprite("empty");
    sprite->SetSrcRect(0, 0, 31, 31);

    // Odd sizes grow by one: a 32 x 32 quad centred on the point.
    sprite->DrawEx(100, 50, 1, 1, 0, 0, 0);
    // Half of 32 is 16, so the quad reaches from 84 to 116 and from 34 to 66. Only the positions
    // grow; the texture coordinates stay at 31.
    ExpectQuad(QuadOf(sprite->GetRenderData()),
               {{84, 66, 0, 31}, {116, 66, 31, 31}, {116, 34, 31, 0}, {84, 34, 0, 0}});

    // Scale 2 x 0.5 with the centre offset by the origin.
    sprite->DrawEx(100, 50, 2, 0.5f, 0, 10, -4);
    const std::vector<Vertex> scaled = QuadOf(sprite->GetRenderData());
    // The origin is added unscaled, which puts the centre at (110, 46). Half sizes are 32 * 2 / 2
    // = 32 and 32 * 0.5 / 2 = 8, hence 78 to 142 and 38 to 54.
    EXPECT_FLOAT_EQ(scaled[0].x, 78.0f);
    EXPECT_FLOAT_EQ(scaled[0].y, 54.0f);
    EXPECT_FLOAT_EQ(scaled[2].x, 142.0f);
    EXPECT_FLOAT_EQ(scaled[2].y, 38.0f);

    // A quarter turn is clockwise on screen: the corner right of the point goes below it.
    sprite->SetSrcRect(0, 0, 20, 10);
    sprite->DrawEx(0, 0, 1, 1, 3.14159265f / 2, 10, 0);
    const std::vector<Vertex> turned = QuadOf(sprite->GetRenderData());
    // Before the turn vertex 1 is (20, 5) and vertex 3 is (0, -5).
    EXPECT_NEAR(turned[1].x, -5.0f, 1e-4);
    // A quarter turn maps (x, y) to (-y, x), so (20, 5) lands on (-5, 20) and (0, -5) on (5, 0).
    // The angle is a rounded pi / 2, so the comparison needs a tolerance.
    EXPECT_NEAR(turned[1].y, 20.0f, 1e-4);
    EXPECT_NEAR(turned[3].x, 5.0f, 1e-4);
    EXPECT_NEAR(turned[3].y, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(sprite->GetPos().x, 0.0f);
}

TEST_F(SpriteTest, DrawClipTrimsToTheClipRectangle)
{
    WriteImage("strip.png", 200, 50);
    Sprite* sprite = mSprites->CreateSprite("strip.png");
    const Rect clip(0, 0, 100, 600);

    // The right half hangs out: the source loses 50 pixels on the right.
    std::vector<Vertex> drawn = DrawInPass([&] { sprite->DrawClip(50, 10, Rect(0, 0, 100, 50), clip); });
    // The quad would reach 50 + 100 = 150 against a clip edge of 100. The trimmed width of 50 out
    // of 200 texture pixels gives u = 0.25.
    EXPECT_EQ(sprite->GetSrcRect(), Rect(0, 0, 50, 50));
    ExpectQuad(drawn, {{50, 60, 0, 1}, {100, 60, 0.25f, 1}, {100, 10, 0.25f, 0}, {50, 10, 0, 0}});

    // Hanging out on the left and top: the source grows from its start and the quad moves in.
    drawn = DrawInPass([&] { sprite->DrawClip(-30.5f, -20, Rect(0, 0, 100, 50), clip); });
    // The position is first cut to -30, so 30 columns and 20 rows go. What remains is 70 wide and
    // starts at the clip's corner.
    EXPECT_EQ(sprite->GetSrcRect(), Rect(30, 20, 100, 50));
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_FLOAT_EQ(drawn[3].x, 0.0f);
    EXPECT_FLOAT_EQ(drawn[3].y, 0.0f);
    EXPECT_FLOAT_EQ(drawn[1].x, 70.0f);

    // At the clip edge nothing is drawn and nothing changes.
    drawn = DrawInPass([&] { sprite->DrawClip(100, 10, Rect(0, 0, 100, 50), clip); });
    // Touching counts as outside: the quad's left edge equals the clip's right edge. The call
    // below covers the other side, where -100 + 100 = 0 meets the clip's left edge.
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(sprite->GetSrcRect(), Rect(30, 20, 100, 50));
    drawn = DrawInPass([&] { sprite->DrawClip(-100, 10, Rect(0, 0, 100, 50), clip); });
    EXPECT_TRUE(drawn.empty());
}

TEST_F(SpriteTest, DrawClipOfAMirroredSpriteTrimsTheSideThatIsCut)
{
    WriteImage("strip.png", 200, 50);
    RunScript("S = { Image = 'strip.png', MirrorH = 1 }");
    Sprite* sprite = mSprites->CreateSprite(Global("S"));

    // Mirrored, the screen's right edge shows the image's left edge: that is what goes.
    const std::vector<Vertex> drawn =
        DrawInPass([&] { sprite->DrawClip(50, 0, Rect(0, 0, 100, 50), Rect(0, 0, 100, 600)); });
    // Fifty screen columns are lost on the right, so the source's left edge moves from 0 to 50.
    // The left vertices then show 100 / 200 = 0.5 and the right ones 50 / 200 = 0.25.
    EXPECT_EQ(sprite->GetSrcRect(), Rect(50, 0, 100, 50));
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_FLOAT_EQ(drawn[0].u, 0.5f);
    EXPECT_FLOAT_EQ(drawn[1].u, 0.25f);
    EXPECT_FLOAT_EQ(drawn[1].x, 100.0f);

    // Flipped upside down, the top of the screen shows the image's bottom rows.
    RunScript("V = { Image = 'strip.png', MirrorV = 1 }");
    Sprite* flipped = mSprites->CreateSprite(Global("V"));
    const std::vector<Vertex> cut =
        DrawInPass([&] { flipped->DrawClip(0, -10, Rect(0, 0, 200, 50), Rect(0, 0, 800, 600)); });
    // Ten rows hang out at the top, so the source's bottom edge drops from 50 to 40 and the top
    // vertices carry v = 40 / 50 = 0.8.
    EXPECT_EQ(flipped->GetSrcRect(), Rect(0, 0, 200, 40));
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_FLOAT_EQ(cut[3].y, 0.0f);
    EXPECT_FLOAT_EQ(cut[3].v, 0.8f);
    EXPECT_FLOAT_EQ(cut[0].v, 0.0f);
}

TEST_F(SpriteTest, DrawClipWithOwnRectangleLeavesTheSpriteAsItWas)
{
    WriteImage("strip.png", 200, 50);
    Sprite* sprite = mSprites->CreateSprite("strip.png");
    // This rectangle is the source for the DrawClip overload below, which takes only a position
    // and a clip.
    sprite->SetSrcRect(0, 0, 100, 50);

    const std::vector<Vertex> clipped = DrawInPass([&] { sprite->DrawClip(50, 0, Rect(0, 0, 100, 600)); });
    ASSERT_EQ(clipped.size(), 4u);
    // Half of the 100 columns are visible, so u ends at 50 / 200 = 0.25. Unlike the overload that
    // is given a source rectangle, this one must not keep the trimmed result.
    EXPECT_FLOAT_EQ(clipped[1].u, 0.25f);
    EXPECT_EQ(sprite->GetSrcRect(), Rect(0, 0, 100, 50));

    // An unclipped draw afterwards shows the whole rectangle again, not the trimmed part.
    const std::vector<Vertex> whole = DrawInPass([&] { sprite->Draw(0, 0); });
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_FLOAT_EQ(whole[1].x, 100.0f);
    EXPECT_FLOAT_EQ(whole[1].u, 0.5f);
}

TEST_F(SpriteTest, ColourWithAColourObjectReachesAnOverride)
{
    // Halves red and counts its calls, so the tests can tell whether a colour passed through the
    // override or went round it.
    class Tinted : public Sprite
    {
    public:
        using Sprite::SetColour;
        void SetColour(float r, float g, float b, float a) override
        {
            ++calls;
            Sprite::SetColour(r * 0.5f, g, b, a);
        }
        int calls = 0;
    };
    Tinted sprite;
    sprite.SetColour(Colour(1, 1, 1, 1));
    // The Colour overload has to forward to the virtual function with four floats; storing the
    // colour directly would leave the count at 0.
    EXPECT_EQ(sprite.calls, 1);
    EXPECT_FLOAT_EQ(sprite.GetColour().r, 0.5f);
    EXPECT_EQ(sprite.GetRenderData().mVertexData[2].colour, 0xFF80FFFFu);

    // Description colours go the same way.
    RunScript("S = { Colour = { 1, 0, 0, 1 } }");
    LuaObject table = Global("S");
    // Read is called on a finished object because a virtual call made during the base constructor
    // would not reach the override.
    sprite.Read(table);
    EXPECT_EQ(sprite.calls, 2);
}

TEST_F(SpriteTest, MoveUVScrollsAllFourVertices)
{
    WriteImage("wide.png", 128, 64);
    Sprite* sprite = mSprites->CreateSprite("wide.png");
    sprite->MoveUV(0.25f, -1.5f);
    // Before a first draw the quad sits at the origin with vertex 0 at y = 0, unlike the order
    // after a draw. Offsets are added without wrapping: v = 1 becomes 1 - 1.5 = -0.5.
    ExpectQuad(
        QuadOf(sprite->GetRenderData()),
        {{0, 0, 0.25f, -0.5f}, {128, 0, 1.25f, -0.5f}, {128, 64, 1.25f, -1.5f}, {0, 64, 0.25f, -1.5f}});
}

TEST_F(SpriteTest, TexturesAreSharedAndGivenBack)
{
    WriteImage("tree.png", 32, 32);
    WriteImage("rock.png", 16, 16);
    TextureManager* textures = TextureManager::GetSingleton();
    Sprite* a = mSprites->CreateSprite("Tree.PNG");
    Sprite* b = mSprites->CreateSprite("tree.png");
    ASSERT_NE(a->GetTexture(), nullptr);
    // Two spellings of one file name give the same texture, so only one is counted.
    EXPECT_EQ(a->GetTexture(), b->GetTexture());
    EXPECT_EQ(textures->GetTextureCount(), 1u);

    b->SetImage("rock.png");
    // The new image costs the second sprite its share of tree.png, but the first still holds it,
    // so both textures are loaded.
    EXPECT_EQ(textures->GetTextureCount(), 2u);
    EXPECT_EQ(b->GetSrcRect(), Rect(0, 0, 16, 16));
    mSprites->Delete(a);
    // The deleted sprite was the last user, so the texture goes at once.
    EXPECT_EQ(textures->FindTexture("tree.png"), nullptr);

    // A missing image leaves the sprite untextured with its earlier rectangle and size.
    b->SetImage("missing.png");
    EXPECT_EQ(b->GetTexture(), nullptr);
    EXPECT_EQ(b->GetSrcRect(), Rect(0, 0, 16, 16));
    EXPECT_FLOAT_EQ(b->GetTextureWidth(), 16.0f);
    // The failed load still gives up rock.png, which had no other user.
    EXPECT_EQ(textures->GetTextureCount(), 0u);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST(SpriteWithoutDeviceTest, UntexturedSpriteDiesWithoutAReport)
{
    // This test runs without the fixture, so it clears reports that earlier tests may have left.
    testplatform::ClearReports();
    {
        // The inner scope makes the destructor run before the reports are checked.
        Sprite sprite("empty");
        sprite.SetColour(1, 0, 0, 1);
    }
    EXPECT_TRUE(testplatform::Reports().empty());
}

} // namespace
