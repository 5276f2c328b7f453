/*
 * Checks the renderer against a test device that records calls and draws and can be told to fail
 * or to lose itself. A test usually creates the renderer, feeds it quads inside a frame, then
 * compares the recorded draws, states or call counts with what it expects. Quads collect into a
 * batch that is drawn when it is full, when texture or blend mode changes, or when the pass ends.
 * Later tests follow loss, reset and mode switches, where the buffers are given up and rebuilt.
 * The recorder is shared by all tests, so the fixture resets it before each one and checks for
 * leaked device objects after it.
 */
#include "Render/RenderSystem.h"
#include "File/FileSysManager.h"
#include "Render/RenderData.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "RenderTestImages.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using testplatform::Draws;
using testplatform::GraphicsDraw;
using testplatform::GraphicsFailure;

// A quad of known corners with the given texture and blend mode.
struct Quad
{
    RenderData data;
    // Corners run bottom left, bottom right, top right, top left, with y growing downward. Each
    // has its own colour, so a captured vertex can be told apart. Init comes first because SetData
    // needs the vertex array it makes, and the blend mode reads 0 after it.
    Quad(Texture* texture, int blend, float x = 0.0f)
    {
        data.Init();
        data.mTexture = texture;
        data.mBlendMode = blend;
        data.SetData(0, x, 10, 0.5f, 0xFF000000u, 0, 1);
        data.SetData(1, x + 10, 10, 0.5f, 0xFF0000FFu, 1, 1);
        data.SetData(2, x + 10, 0, 0.5f, 0xFF00FF00u, 1, 0);
        data.SetData(3, x, 0, 0.5f, 0xFFFF0000u, 0, 0);
    }
};

// The recorded bytes are copied into real Vertex objects instead of being read through a cast
// pointer.
std::vector<Vertex> VerticesOf(const GraphicsDraw& draw)
{
    std::vector<Vertex> vertices(draw.vertexBytes.size() / sizeof(Vertex));
    std::memcpy(vertices.data(), draw.vertexBytes.data(), vertices.size() * sizeof(Vertex));
    return vertices;
}

class RenderSystemTest : public testing::Test
{
protected:
    // Both images have the same pixels, so tests tell their textures apart by serial number, not
    // by content. The reset drops whatever an earlier test left armed or recorded.
    void SetUp() override
    {
        testplatform::ResetGraphics();
        testplatform::ClearReports();
        mFiles = std::make_unique<FileSysManager>();
        const std::string png = rendertest::EncodePng(2, 2, std::vector<std::uint32_t>(4, 0xFF102030u),
                                                      rendertest::PngKind::Rgba8);
        WriteWholeFile(TestScratchFolder() / "a.png", png);
        WriteWholeFile(TestScratchFolder() / "b.png", png);
    }

    // The counts are read only once the renderer is gone, since a working one keeps two
    // default-pool objects alive, its vertex and index buffers.
    void TearDown() override
    {
        mRenderer.reset();
        mFiles.reset();
        EXPECT_EQ(testplatform::LiveTextures(), 0u);
        EXPECT_EQ(testplatform::LiveDefaultPoolObjects(), 0u);
    }

    // Draws and calls made during creation are cleared, so tests count from zero. The reset count
    // is not: it already holds the one done at creation. Failures meant to hit creation must be
    // armed before this call, those meant for later after it.
    void Make(bool windowed = true)
    {
        mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, windowed);
        ASSERT_TRUE(mRenderer->HasDevice());
        testplatform::ClearDraws();
        testplatform::ClearGraphicsCalls();
    }

    // Needs a renderer with a device: without one the texture manager is null.
    Texture* Load(const char* name) { return mRenderer->GetTextureManager()->GetTexture(name); }

    // One frame with one pass around the given drawing.
    template <class F> void Frame(F&& draw)
    {
        // BeginFrame is also where a lost device is tested and reset, so a frame can recover and
        // draw in one go. The pass clears, and its null target means the back buffer.
        mRenderer->BeginFrame();
        mRenderer->BeginRender(true, nullptr);
        draw();
        mRenderer->EndRender();
        mRenderer->Present();
    }

    // Declared before the renderer so that it is destroyed after it, the same order TearDown uses.
    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<RenderSystem> mRenderer;
};

// The renderer is built directly here, because Make would clear the creation calls that this test
// counts.
TEST_F(RenderSystemTest, CreationMakesTheBuffersAndTheIndexPattern)
{
    mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
    EXPECT_EQ(testplatform::CountCalls("CreateDevice"), 1u);
    EXPECT_EQ(testplatform::CountCalls("CreateVertexBuffer 96000 00000142"), 1u);
    EXPECT_EQ(testplatform::CountCalls("CreateIndexBuffer 12000"), 1u);
    EXPECT_EQ(testplatform::LastPresentParameters().backBufferWidth, 800u);
    EXPECT_EQ(testplatform::LastPresentParameters().backBufferHeight, 600u);
    EXPECT_NE(mRenderer->GetTextureManager(), nullptr);
    EXPECT_FALSE(mRenderer->IsDeviceLost());
    EXPECT_FLOAT_EQ(mRenderer->GetAspect(), 800.0f / 600.0f);

    // Same texture and same blend mode, so both quads must share one draw.
    Quad a(nullptr, 0), b(nullptr, 0);
    testplatform::ClearDraws();
    Frame(
        [&]
        {
            mRenderer->AddQuads(&a.data);
            mRenderer->AddQuads(&b.data);
        });
    ASSERT_EQ(Draws().size(), 1u);
    const GraphicsDraw& draw = Draws()[0];
    EXPECT_EQ(draw.vertexCount, 8u);
    EXPECT_EQ(draw.triangleCount, 4u);
    // Each quad is two triangles sharing the edge between corners 2 and 0. The second quad repeats
    // the pattern with 4 added: 0, 1, 2 becomes 4, 5, 6.
    const std::vector<std::uint16_t> expected = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    EXPECT_EQ(draw.indices, expected);
    // Vertices 4 to 7 belong to the second quad, so 5 is its bottom right corner and 7 its top
    // left.
    const std::vector<Vertex> v = VerticesOf(draw);
    EXPECT_EQ(v[1].colour, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(v[5].x, 10.0f);
    EXPECT_FLOAT_EQ(v[7].u, 0.0f);
    EXPECT_TRUE(draw.inScene);
    EXPECT_TRUE(testplatform::Reports().empty());
}

// With a reference of 1 and a greater-or-equal test, only pixels whose alpha is 0 are rejected.
// Texture and vertex colour are multiplied, which is what lets a sprite be tinted and faded. A
// serial of 0 means no texture was bound.
TEST_F(RenderSystemTest, EveryFrameDrawsWithTheFixedStates)
{
    Make();
    Quad q(nullptr, 0);
    Frame([&] { mRenderer->AddQuads(&q.data); });
    ASSERT_EQ(Draws().size(), 1u);
    const GraphicsDraw& d = Draws()[0];
    using platform::RenderState;
    using platform::TextureStageState;
    EXPECT_EQ(d.State(RenderState::CullMode), platform::kCullNone);
    EXPECT_EQ(d.State(RenderState::Lighting), 0u);
    EXPECT_EQ(d.State(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(d.State(RenderState::AlphaTestEnable), 1u);
    EXPECT_EQ(d.State(RenderState::AlphaRef), 1u);
    EXPECT_EQ(d.State(RenderState::AlphaFunc), platform::kCmpGreaterEqual);
    EXPECT_EQ(d.State(RenderState::SrcBlend), platform::kBlendSrcAlpha);
    EXPECT_EQ(d.State(RenderState::DestBlend), platform::kBlendInvSrcAlpha);
    EXPECT_EQ(d.Stage(TextureStageState::ColourOp), platform::kOpModulate);
    EXPECT_EQ(d.Stage(TextureStageState::ColourArg1), platform::kArgTexture);
    EXPECT_EQ(d.Stage(TextureStageState::ColourArg2), platform::kArgDiffuse);
    EXPECT_EQ(d.Stage(TextureStageState::AlphaOp), platform::kOpModulate);
    EXPECT_EQ(d.Stage(TextureStageState::AlphaArg2), platform::kArgDiffuse);
    EXPECT_EQ(d.Stage(TextureStageState::MinFilter), platform::kFilterLinear);
    EXPECT_EQ(d.textureSerial, 0u);
}

// Texture and mode are the same throughout, so only the size limit can split the batch. Each
// quad's x equals its number, which shows where the split falls: quad 998 is the last of the first
// batch. A full batch keeps its texture bound, hence a single SetTexture for two draws.
TEST_F(RenderSystemTest, ABatchHoldsAtMost999Quads)
{
    Make();
    Texture* texture = Load("a.png");
    std::vector<std::unique_ptr<Quad>> quads;
    for (int i = 0; i < 1000; ++i)
        quads.push_back(std::make_unique<Quad>(texture, 0, static_cast<float>(i)));
    Frame(
        [&]
        {
            for (auto& q : quads)
                mRenderer->AddQuads(&q->data);
        });
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].triangleCount, 999u * 2);
    EXPECT_EQ(Draws()[0].vertexCount, 999u * 4);
    EXPECT_EQ(Draws()[1].triangleCount, 2u);
    // The 1,000th quad starts the second batch at the buffer's start.
    EXPECT_FLOAT_EQ(VerticesOf(Draws()[1])[0].x, 999.0f);
    EXPECT_FLOAT_EQ(VerticesOf(Draws()[0])[4 * 998].x, 998.0f);
    EXPECT_EQ(testplatform::CountCalls("SetTexture "), 1u);
    EXPECT_EQ(testplatform::CountCalls("LockVertex discard"), 2u);
}

// Draw calls follow texture and blend changes only.
TEST_F(RenderSystemTest, BatchesBreakOnTextureAndBlendChanges)
{
    Make();
    Texture* a = Load("a.png");
    Texture* b = Load("b.png");
    // Recorded draws name their texture by serial, so the expected lists are written with serials
    // too.
    const unsigned sa = testplatform::TextureSerial(a->GetDeviceTexture());
    const unsigned sb = testplatform::TextureSerial(b->GetDeviceTexture());
    struct Case
    {
        const char* name;
        // Texture and blend mode of each quad, in the order they are added.
        std::vector<std::pair<Texture*, int>> quads;
        std::vector<std::pair<unsigned, unsigned>> draws; // (texture serial, quads)
    } cases[] = {
        {"alternating textures", {{a, 0}, {b, 0}, {a, 0}, {b, 0}}, {{sa, 1}, {sb, 1}, {sa, 1}, {sb, 1}}},
        {"runs of one texture", {{a, 0}, {a, 0}, {b, 0}, {b, 0}, {b, 0}}, {{sa, 2}, {sb, 3}}},
        {"blend change in one texture", {{a, 0}, {a, 2}, {a, 2}, {a, 1}}, {{sa, 1}, {sa, 2}, {sa, 1}}},
        {"untextured among textured", {{nullptr, 0}, {a, 0}, {nullptr, 0}}, {{0, 1}, {sa, 1}, {0, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<Quad>> quads;
        for (auto& q : c.quads)
            quads.push_back(std::make_unique<Quad>(q.first, q.second));
        // Only the record is cleared. The renderer is shared by the cases, so each starts with the
        // texture and blend mode left by the one before.
        testplatform::ClearDraws();
        Frame(
            [&]
            {
                for (auto& q : quads)
                    mRenderer->AddQuads(&q->data);
            });
        // Quads are not sorted to save draws: a, b, a, b must stay four draws, since regrouping
        // would change which quad covers which.
        ASSERT_EQ(Draws().size(), c.draws.size());
        for (std::size_t i = 0; i < c.draws.size(); ++i)
        {
            EXPECT_EQ(Draws()[i].textureSerial, c.draws[i].first) << "draw " << i;
            EXPECT_EQ(Draws()[i].triangleCount, c.draws[i].second * 2) << "draw " << i;
        }
    }
}

TEST_F(RenderSystemTest, BlendModesSetTheDestinationFactor)
{
    Make();
    // The order matters. Neighbouring modes differ, so each quad gets a draw of its own, and mode
    // 7 expects the factor of mode 0 only because it follows it. After mode 2 it would have to
    // expect kBlendOne.
    struct
    {
        int mode;
        std::uint32_t dest;
    } cases[] = {{2, platform::kBlendOne},
                 {1, platform::kBlendInvSrcColour},
                 {0, platform::kBlendInvSrcAlpha},
                 // An unknown mode changes nothing: the factor of the quad before stays.
                 {7, platform::kBlendInvSrcAlpha}};
    std::vector<std::unique_ptr<Quad>> quads;
    for (auto& c : cases)
        quads.push_back(std::make_unique<Quad>(nullptr, c.mode));
    Frame(
        [&]
        {
            for (auto& q : quads)
                mRenderer->AddQuads(&q->data);
        });
    ASSERT_EQ(Draws().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Draws()[i].State(platform::RenderState::DestBlend), cases[i].dest)
            << "mode " << cases[i].mode;
        EXPECT_EQ(Draws()[i].State(platform::RenderState::SrcBlend), platform::kBlendSrcAlpha);
    }
}

// Adding a quad sets texture and blend mode on the device even when no pass is open; only its
// vertices are dropped. The quad inside the pass then finds its state in place.
TEST_F(RenderSystemTest, QuadsOutsideAPassAreDroppedButSetTheBatchState)
{
    Make();
    Texture* a = Load("a.png");
    Quad outside(a, 2), inside(a, 2), null(nullptr, 0);
    mRenderer->BeginFrame();
    mRenderer->AddQuads(&outside.data);
    // A null quad is ignored and must not disturb the state just set.
    mRenderer->AddQuads(nullptr);
    EXPECT_EQ(testplatform::CountCalls("SetTexture "), 1u);
    EXPECT_EQ(testplatform::CountCalls("SetRenderState DestBlend"), 1u);
    mRenderer->BeginRender(false, nullptr);
    mRenderer->AddQuads(&inside.data);
    // The quad of the pass has the state set before it: nothing is set again.
    EXPECT_EQ(testplatform::CountCalls("SetTexture "), 1u);
    EXPECT_EQ(testplatform::CountCalls("SetRenderState DestBlend"), 1u);
    mRenderer->EndRender();
    // Added after the pass has ended, so it is dropped as well and the draw count stays at one.
    mRenderer->AddQuads(&null.data);
    mRenderer->Present();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].triangleCount, 2u);
    EXPECT_EQ(Draws()[0].textureSerial, testplatform::TextureSerial(a->GetDeviceTexture()));
    EXPECT_EQ(Draws()[0].State(platform::RenderState::DestBlend), platform::kBlendOne);
    // The pass was begun with false, so it keeps the old picture.
    EXPECT_EQ(testplatform::CountCalls("Clear"), 0u);
}

TEST_F(RenderSystemTest, ClearUsesTheClearColour)
{
    Make();
    Frame([] {});
    // Set between two frames, so the first clear shows the default colour and the second the new
    // one.
    mRenderer->SetClearColour(Colour(1.0f, 0.0f, 0.5f, 1.0f));
    Frame([] {});
    const std::vector<std::string>& calls = testplatform::GraphicsCalls();
    std::vector<std::string> clears;
    // rfind with position 0 matches only at the start of the string, so this is a prefix test.
    for (const std::string& c : calls)
        if (c.rfind("Clear", 0) == 0)
            clears.push_back(c);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0], "Clear 00004d99");
    // The digits are alpha, red, green, blue. Blue is 0.5 * 255 = 127.5, rounded up to 128, which
    // is 80 in hexadecimal.
    EXPECT_EQ(clears[1], "Clear ffff0080");
}

// A texture deleted in the middle of a pass, and a new one that may reuse its address.
TEST_F(RenderSystemTest, ADeletedBatchTextureIsNeverReusedForTheNextQuad)
{
    Make();
    TextureManager* textures = mRenderer->GetTextureManager();
    Texture* a = Load("a.png");
    // Read while the texture still exists; the checks come after it has been deleted.
    const unsigned sa = testplatform::TextureSerial(a->GetDeviceTexture());
    Quad first(a, 0);
    mRenderer->BeginFrame();
    mRenderer->BeginRender(true, nullptr);
    mRenderer->AddQuads(&first.data);
    // The first quad is still waiting in the batch. It must be drawn before its texture goes away,
    // which is why a draw with the old serial is expected below.
    textures->Unload(a);
    Texture* b = Load("b.png");
    const unsigned sb = testplatform::TextureSerial(b->GetDeviceTexture());
    Quad second(b, 0);
    mRenderer->AddQuads(&second.data);
    mRenderer->EndRender();
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].textureSerial, sa);
    EXPECT_EQ(Draws()[1].textureSerial, sb);
    EXPECT_NE(sa, sb);

    // The next pass keeps the binding: the same texture is not set again and still draws.
    testplatform::ClearGraphicsCalls();
    testplatform::ClearDraws();
    Frame([&] { mRenderer->AddQuads(&second.data); });
    EXPECT_EQ(testplatform::CountCalls("SetTexture "), 0u);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].textureSerial, sb);

    // Deleted between passes: the next pass binds what its quad needs, never the dead texture.
    textures->Unload(b);
    // A new object that may sit at the address of the one just deleted. If the renderer still
    // remembered that address, it would take the texture as already bound and skip the bind.
    Texture* c = Load("a.png");
    Quad third(c, 0);
    testplatform::ClearDraws();
    Frame([&] { mRenderer->AddQuads(&third.data); });
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].textureSerial, testplatform::TextureSerial(c->GetDeviceTexture()));
}

// The matrix stays all zeros until the first frame computes it.
TEST_F(RenderSystemTest, ProjectionInAWindow)
{
    Make();
    const platform::Matrix4 zero;
    EXPECT_EQ(std::memcmp(&mRenderer->GetProjection(), &zero, sizeof(zero)), 0);
    // No projection yet: points pass unchanged.
    Vector2 p = mRenderer->ScreenToGame(Vector2(123.0f, 45.0f));
    EXPECT_FLOAT_EQ(p.x, 123.0f);
    EXPECT_FLOAT_EQ(p.y, 45.0f);

    Frame([] {});
    const platform::Matrix4& m = mRenderer->GetProjection();
    // Across, 800 units span the clip range of 2, so the scale is 2 / 800 = 0.0025. Down it is -2
    // / 600, negative because game y grows downward. The offsets are -1 - 1/800 and 1 + 1/600.
    EXPECT_FLOAT_EQ(m.m[0][0], 0.0025f);
    EXPECT_FLOAT_EQ(m.m[1][1], -1.0f / 300.0f);
    EXPECT_FLOAT_EQ(m.m[3][0], -1.00125f);
    EXPECT_NEAR(m.m[3][1], 1.0016667f, 1e-6f);
    EXPECT_FLOAT_EQ(m.m[2][2], 1.0f);
    EXPECT_FLOAT_EQ(m.m[3][3], 1.0f);
    EXPECT_FLOAT_EQ(mRenderer->GetOffset(), 0.0f);
    // The device got the same matrix.
    Quad q(nullptr, 0);
    Frame([&] { mRenderer->AddQuads(&q.data); });
    EXPECT_EQ(std::memcmp(&Draws()[0].projection, &m, sizeof(m)), 0);

    // The half-pixel shift belongs to drawing only. Inverting the matrix for the centre would give
    // 400.5, while the mapping has to return 400.
    p = mRenderer->ScreenToGame(Vector2(400.0f, 300.0f));
    EXPECT_FLOAT_EQ(p.x, 400.0f);
    EXPECT_FLOAT_EQ(p.y, 300.0f);
    // Game (0, 0) lands half a pixel outside the top-left corner: x' = -1 - 1/800.
    const float x = 0.0f * m.m[0][0] + m.m[3][0];
    const float y = 0.0f * m.m[1][1] + m.m[3][1];
    EXPECT_FLOAT_EQ(x, -1.0f - 1.0f / 800.0f);
    EXPECT_NEAR(y, 1.0f + 1.0f / 600.0f, 1e-6f);
}

TEST_F(RenderSystemTest, FullScreenOnAWideDesktopWidensTheView)
{
    // Set before the renderer is made, because the aspect is taken from the desktop at creation.
    testplatform::SetDesktopMode(1920, 1080);
    Make(false);
    EXPECT_FALSE(testplatform::LastPresentParameters().windowed);
    EXPECT_NEAR(mRenderer->GetAspect(), 1.7777778f, 1e-6f);
    Frame([] {});
    // 600 * 1920 / 1080 is 1066.67 units across. The surplus over 800 is split between the sides:
    // 266.67 / 2 = 133.33, cut to 133.
    EXPECT_NEAR(mRenderer->GetScaledWidth(), 1066.6667f, 1e-3f);
    EXPECT_FLOAT_EQ(mRenderer->GetOffset(), 133.0f);
    // Game x -133 to 933 fills the 800 pixels.
    const platform::Matrix4& m = mRenderer->GetProjection();
    EXPECT_FLOAT_EQ(m.m[0][0], 2.0f / 1066.0f);
    EXPECT_FLOAT_EQ(mRenderer->ScreenToGame(Vector2(0.0f, 10.0f)).x, -133.0f);
    EXPECT_FLOAT_EQ(mRenderer->ScreenToGame(Vector2(0.0f, 10.0f)).y, 10.0f);
    // The tolerance is wide because the full 1066.67 units are not quite the 1066 that the matrix
    // shows: -133 + 1066.67 is about 933.67.
    EXPECT_NEAR(mRenderer->ScreenToGame(Vector2(800.0f, 0.0f)).x, 933.0f, 2.0f);

    // An inset keeps 4:3 proportions: 1.333 units across per unit down.
    mRenderer->SetInset(30.0f);
    Frame([] {});
    // An inset of 30 takes 30 * 1.333 = 39.99 units off each side and 30 off top and bottom,
    // leaving about 986 by 540.
    EXPECT_FLOAT_EQ(mRenderer->GetProjection().m[0][0], 2.0f / (1066.0f - 2.0f * 30.0f * 1.333f));
    EXPECT_FLOAT_EQ(mRenderer->GetProjection().m[1][1], -2.0f / 540.0f);
}

// Bars appear only where the view is wider than the game, so a window and a 5:4 desktop get none.
// The left bar runs from -133 to 1, reaching one unit into the game area.
TEST_F(RenderSystemTest, SideBarsFillTheStripsOutsideTheGameArea)
{
    struct
    {
        bool windowed;
        unsigned desktopWidth, desktopHeight;
        std::vector<std::pair<float, float>> bars; // x range of each quad
    } cases[] = {
        {false, 1920, 1080, {{-133.0f, 1.0f}, {800.0f, 933.0f}}},
        {true, 1920, 1080, {}},
        {false, 1280, 1024, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.desktopWidth) + (c.windowed ? " windowed" : " full screen"));
        // The renderer goes first, as it still holds objects of the device that is about to be
        // reset.
        mRenderer.reset();
        testplatform::ResetGraphics();
        testplatform::SetDesktopMode(c.desktopWidth, c.desktopHeight);
        Make(c.windowed);
        SpriteManager sprites;
        Sprite* bar = sprites.CreateSprite("empty");
        bar->SetColour(0.0f, 0.0f, 0.0f, 1.0f);
        Frame([&] { mRenderer->DrawSideBars(bar); });
        // A null bar sprite is accepted and draws nothing.
        mRenderer->DrawSideBars(nullptr);
        std::vector<std::pair<float, float>> drawn;
        for (const GraphicsDraw& d : Draws())
        {
            const std::vector<Vertex> v = VerticesOf(d);
            // Vertices are taken four at a time and reduced to their extents, so the check depends
            // neither on corner order nor on how the bars were batched.
            for (std::size_t q = 0; q + 3 < v.size(); q += 4)
            {
                float lo = v[q].x, hi = v[q].x, top = v[q].y, bottom = v[q].y;
                for (std::size_t i = q; i < q + 4; ++i)
                {
                    lo = std::min(lo, v[i].x), hi = std::max(hi, v[i].x);
                    top = std::min(top, v[i].y), bottom = std::max(bottom, v[i].y);
                    EXPECT_EQ(v[i].colour, 0xFF000000u);
                }
                EXPECT_FLOAT_EQ(top, 0.0f);
                EXPECT_FLOAT_EQ(bottom, 600.0f);
                drawn.emplace_back(lo, hi);
            }
        }
        // The ranges are compared in order: left bar first, then right.
        EXPECT_EQ(drawn, c.bars);
        sprites.DeleteAll();
    }
}

// 1280 / 1024 is 1.25, narrower than the game's 1.333. The view is not shrunk to match: it stays
// 800 units wide with no offset.
TEST_F(RenderSystemTest, FullScreenOnANarrowDesktopKeepsTheGameAspect)
{
    testplatform::SetDesktopMode(1280, 1024);
    Make(false);
    Frame([] {});
    EXPECT_FLOAT_EQ(mRenderer->GetAspect(), 800.0f / 600.0f);
    EXPECT_FLOAT_EQ(mRenderer->GetOffset(), 0.0f);
    EXPECT_FLOAT_EQ(mRenderer->GetProjection().m[0][0], 0.0025f);
    // The platform shows the back buffer whole, with bars above and below, and hands back
    // points of it: they are game points.
    for (const Vector2& p : {Vector2(0.0f, 0.0f), Vector2(400.0f, 300.0f), Vector2(799.0f, 599.0f)})
    {
        EXPECT_FLOAT_EQ(mRenderer->ScreenToGame(p).x, p.x);
        EXPECT_FLOAT_EQ(mRenderer->ScreenToGame(p).y, p.y);
    }
}

// The device refuses to be reset for three frames. During them the renderer must not try, and the
// flag must stay up.
TEST_F(RenderSystemTest, LostDeviceIsResetOnceAndTheFlagClearsAFrameLater)
{
    Make();
    Quad q(nullptr, 0);
    Frame([&] { mRenderer->AddQuads(&q.data); });
    const unsigned resets = testplatform::ResetCount();
    testplatform::LoseDevice(3);
    // Present is what notices the loss and raises the flag; Frame discards this result, so it is
    // called directly here.
    EXPECT_EQ(mRenderer->Present(), platform::GraphicsResult::DeviceLost);
    EXPECT_TRUE(mRenderer->IsDeviceLost());

    for (int frame = 0; frame < 3; ++frame)
    {
        Frame([&] { mRenderer->AddQuads(&q.data); });
        EXPECT_EQ(testplatform::ResetCount(), resets) << "frame " << frame;
        EXPECT_TRUE(mRenderer->IsDeviceLost());
    }
    // Resettable now: one reset, the flag stays until the next frame's test.
    testplatform::ClearDraws();
    // The reset happens before the pass opens, so this same frame already draws.
    Frame([&] { mRenderer->AddQuads(&q.data); });
    EXPECT_EQ(testplatform::ResetCount(), resets + 1);
    EXPECT_TRUE(mRenderer->IsDeviceLost());
    // Two resets have been done by now, the one at creation and this one, with two waits recorded.
    EXPECT_EQ(testplatform::ResetWaits(), (std::vector<unsigned>{100, 100}));
    // The frame drawn right after the reset already has the fixed states.
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_FALSE(Draws()[0].lost);
    EXPECT_EQ(Draws()[0].State(platform::RenderState::CullMode), platform::kCullNone);
    EXPECT_EQ(Draws()[0].State(platform::RenderState::AlphaTestEnable), 1u);
    EXPECT_EQ(Draws()[0].State(platform::RenderState::DestBlend), platform::kBlendInvSrcAlpha);

    Frame([&] { mRenderer->AddQuads(&q.data); });
    EXPECT_FALSE(mRenderer->IsDeviceLost());
    EXPECT_EQ(testplatform::ResetCount(), resets + 1);
    // One vertex and one index buffer. A higher count would mean the old pair had survived the
    // reset.
    EXPECT_EQ(testplatform::LiveDefaultPoolObjects(), 2u);
}

TEST_F(RenderSystemTest, RefusedResetIsTriedAgainNextFrame)
{
    Make();
    const unsigned resets = testplatform::ResetCount();
    // With 0 the device can be reset at once, so the refusal comes only from the failure armed
    // below.
    testplatform::LoseDevice(0);
    mRenderer->Present();
    testplatform::FailNext(GraphicsFailure::Reset);
    Frame([] {});
    // A refused reset is not counted, which lets the count show when one finally succeeds.
    EXPECT_EQ(testplatform::ResetCount(), resets);
    EXPECT_TRUE(mRenderer->IsDeviceLost());
    // Without buffers the pass draws nothing.
    Quad q(nullptr, 0);
    testplatform::ClearDraws();
    // BeginFrame is left out on purpose: it would retry the reset and bring the buffers back
    // before the check.
    mRenderer->BeginRender(true, nullptr);
    mRenderer->AddQuads(&q.data);
    mRenderer->EndRender();
    EXPECT_TRUE(Draws().empty());

    Frame([] {});
    EXPECT_EQ(testplatform::ResetCount(), resets + 1);
    // The frame before did the reset; this one finds the device well and lowers the flag.
    Frame([&] { mRenderer->AddQuads(&q.data); });
    EXPECT_FALSE(mRenderer->IsDeviceLost());
    EXPECT_EQ(Draws().size(), 1u);
}

// Full screen takes its aspect from the desktop, 1280 / 720, while the back buffer stays 800 wide.
// Back in a window the aspect is that of the back buffer again.
TEST_F(RenderSystemTest, ModeSwitchSetsSwapAndIntervalAndTheAspect)
{
    testplatform::SetDesktopMode(1280, 720);
    Make(true);
    EXPECT_EQ(testplatform::LastPresentParameters().swapEffect, platform::SwapEffect::Discard);

    mRenderer->ResetDevice(false);
    const platform::PresentParameters& full = testplatform::LastPresentParameters();
    EXPECT_FALSE(full.windowed);
    EXPECT_EQ(full.swapEffect, platform::SwapEffect::Flip);
    EXPECT_EQ(full.interval, platform::PresentInterval::Immediate);
    EXPECT_EQ(full.backBufferWidth, 800u);
    EXPECT_FALSE(mRenderer->IsWindowed());
    EXPECT_NEAR(mRenderer->GetAspect(), 1280.0f / 720.0f, 1e-6f);

    mRenderer->ResetDevice(true);
    const platform::PresentParameters& window = testplatform::LastPresentParameters();
    EXPECT_TRUE(window.windowed);
    EXPECT_EQ(window.swapEffect, platform::SwapEffect::Discard);
    EXPECT_EQ(window.interval, platform::PresentInterval::Default);
    EXPECT_FLOAT_EQ(mRenderer->GetAspect(), 800.0f / 600.0f);
    EXPECT_EQ(testplatform::ResetCount(), 3u); // creation's reset and the two switches

    Quad q(nullptr, 0);
    Frame([&] { mRenderer->AddQuads(&q.data); });
    EXPECT_EQ(Draws().size(), 1u);
}

// A device that never reports loss would otherwise leave the renderer without buffers.
TEST_F(RenderSystemTest, RefusedModeSwitchIsRetried)
{
    Make(true);
    // Armed after creation, so it hits the reset of the mode switch.
    testplatform::FailNext(GraphicsFailure::Reset);
    mRenderer->ResetDevice(false);
    // The device itself never reported a loss. The renderer raises the flag on its own, and that
    // makes the next frame try again.
    EXPECT_TRUE(mRenderer->IsDeviceLost());
    // The buffers are released before the reset is attempted and are not rebuilt when it is
    // refused.
    EXPECT_EQ(testplatform::LiveDefaultPoolObjects(), 0u);
    Frame([] {});
    EXPECT_EQ(testplatform::LiveDefaultPoolObjects(), 2u);
    // The retry uses the mode that was asked for, not the one before the switch.
    EXPECT_FALSE(testplatform::LastPresentParameters().windowed);
    Quad q(nullptr, 0);
    testplatform::ClearDraws();
    Frame([&] { mRenderer->AddQuads(&q.data); });
    EXPECT_FALSE(mRenderer->IsDeviceLost());
    EXPECT_EQ(Draws().size(), 1u);
}

// Direct3D refuses a reset while default-pool objects are alive, and render targets belong to that
// pool. The texture must therefore let go of its surface before the reset and get a new one after
// it.
TEST_F(RenderSystemTest, ResetReleasesAndRestoresRenderTextures)
{
    Make();
    Texture* target = mRenderer->GetTextureManager()->CreateRenderTexture(64, 32);
    ASSERT_NE(target, nullptr);
    Quad q(nullptr, 0);
    mRenderer->BeginFrame();
    mRenderer->BeginRender(true, target);
    mRenderer->AddQuads(&q.data);
    mRenderer->EndRender();
    // Going from the texture back to the back buffer is the one place where the saved surface has
    // to be set again.
    mRenderer->BeginRender(false, nullptr);
    mRenderer->AddQuads(&q.data);
    mRenderer->EndRender();
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_TRUE(Draws()[0].toRenderTarget);
    EXPECT_FALSE(Draws()[1].toRenderTarget);
    EXPECT_EQ(testplatform::CountCalls("SetRenderTarget backbuffer"), 1u);

    // The saved surface and the render texture are given up, so the reset can succeed.
    mRenderer->ResetDevice(true);
    EXPECT_EQ(testplatform::ResetCount(), 2u);
    // The Texture object survives with its size; only the device texture inside it is made anew.
    // Its pixels are not checked.
    ASSERT_NE(target->GetDeviceTexture(), nullptr);
    EXPECT_EQ(target->GetDeviceTexture()->GetWidth(), 64u);
    EXPECT_FLOAT_EQ(target->GetHeight(), 32.0f);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(RenderSystemTest, DeviceCreationFallsBackThenGivesUp)
{
    // Two attempts fail and the third, with software processing, succeeds. Below, a third failure
    // leaves nothing to fall back on, so the graphics system is released.
    testplatform::FailNext(GraphicsFailure::CreateDevice, 2);
    mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
    EXPECT_TRUE(mRenderer->HasDevice());
    EXPECT_EQ(testplatform::CountCalls("CreateDevice software"), 1u);
    mRenderer.reset();

    testplatform::ResetGraphics();
    testplatform::FailNext(GraphicsFailure::CreateDevice, 3);
    mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, false);
    EXPECT_FALSE(mRenderer->HasDevice());
    EXPECT_EQ(mRenderer->GetTextureManager(), nullptr);
    EXPECT_EQ(testplatform::CountCalls("ReleaseSystem"), 1u);
    // Everything is a quiet no-op, and points still map.
    Quad q(nullptr, 0);
    Frame([&] { mRenderer->AddQuads(&q.data); });
    EXPECT_EQ(mRenderer->Present(), platform::GraphicsResult::Failed);
    mRenderer->ResetDevice(true);
    EXPECT_FLOAT_EQ(mRenderer->ScreenToGame(Vector2(5.0f, 6.0f)).x, 5.0f);
    // The projection can be computed without a device, and points still map one to one at this
    // size.
    mRenderer->SetupProjection(800, 600);
    EXPECT_FLOAT_EQ(mRenderer->ScreenToGame(Vector2(400.0f, 6.0f)).x, 400.0f);
    EXPECT_TRUE(Draws().empty());
    EXPECT_TRUE(testplatform::Reports().empty());
}

// Unlike a device that cannot be created, a missing graphics system is reported to the user. The
// renderer object still exists and answers with the 4:3 aspect.
TEST_F(RenderSystemTest, MissingGraphicsIsAFailureReport)
{
    testplatform::FailNext(GraphicsFailure::CreateSystem);
    mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("Failed to create Direct3D8 object"), std::string::npos);
    EXPECT_FALSE(mRenderer->HasDevice());
    EXPECT_FLOAT_EQ(mRenderer->GetAspect(), 800.0f / 600.0f);
}

// The desktop mode is read before a device is requested, so a failure there means no attempt at
// all.
TEST_F(RenderSystemTest, UnreadableDesktopModeLeavesNoDevice)
{
    testplatform::FailNext(GraphicsFailure::DisplayMode);
    mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
    EXPECT_FALSE(mRenderer->HasDevice());
    EXPECT_EQ(testplatform::CountCalls("CreateDevice"), 0u);
}

TEST_F(RenderSystemTest, FailedBufferCreationLeavesPassesEmpty)
{
    // Armed before Make so that it hits the filling of the index buffer during creation. The
    // device itself is fine, so the check in Make still passes.
    testplatform::FailNext(GraphicsFailure::IndexLock);
    Make();
    Quad q(nullptr, 0);
    Frame([&] { mRenderer->AddQuads(&q.data); });
    // The index buffer could not be filled, so it was never bound: nothing is drawn.
    EXPECT_TRUE(Draws().empty());
    // The next reset builds both buffers again.
    mRenderer->ResetDevice(true);
    Frame([&] { mRenderer->AddQuads(&q.data); });
    EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(RenderSystemTest, AdapterInfoIsReadable)
{
    Make();
    platform::AdapterInfo info;
    ASSERT_TRUE(mRenderer->GetAdapterInfo(&info));
    EXPECT_FALSE(info.renderer.empty());
    EXPECT_GT(info.maxTextureWidth, 0u);
}

// Needs no renderer, so it runs without the fixture and clears the reports itself at both ends.
// The reports add up, which is why the second failure is looked for at index 1.
TEST(RenderDataTest, SetDataChecksItsVertexArray)
{
    testplatform::ClearReports();
    RenderData data;
    data.SetData(0, 1, 2, 0.5f, 0, 0, 0);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("mVertexData==NULL (RenderData::SetData)"),
              std::string::npos);

    data.Init();
    EXPECT_EQ(data.mVertexCount, 4u);
    EXPECT_EQ(data.mBlendMode, 0);
    data.SetData(3, 7, 8, 0.5f, 0x80FFFFFFu, 0.25f, 0.75f);
    EXPECT_FLOAT_EQ(data.mVertexData[3].x, 7.0f);
    EXPECT_EQ(data.mVertexData[3].colour, 0x80FFFFFFu);
    EXPECT_FLOAT_EQ(data.mVertexData[3].v, 0.75f);
    // Init makes four vertices, so 4 is the first index out of range. It is reported under another
    // message than the missing array.
    data.SetData(4, 1, 1, 1, 1, 1, 1);
    ASSERT_EQ(testplatform::Reports().size(), 2u);
    EXPECT_NE(testplatform::Reports()[1].text.find("RenderData::SetData (index>=mVertexCount)"),
              std::string::npos);
    // Free also nulls the pointer, so a later SetData would meet the null check above instead of
    // released memory.
    data.Free();
    EXPECT_EQ(data.mVertexData, nullptr);
    testplatform::ClearReports();
}

} // namespace
