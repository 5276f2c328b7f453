/*
 * Loads small encoded pictures through the texture manager and checks what reaches the recording
 * graphics device: texels, sizes, reference counts, calls and error text. A test writes its images
 * to the scratch folder, asks for them by name, and reads the result back from the device. A JPEG
 * with a second file named with "_a.jpg" takes its alpha from that partner by way of the engine's
 * own decoder; other pictures are decoded by the device. The fixture builds files first and
 * renderer second, takes them down in reverse, and then requires that no texture is left alive.
 */
#include "Render/Texture.h"
#include "File/FileSysManager.h"
#include "Render/JpegImage.h"
#include "Render/RenderSystem.h"
#include "Render/TextureManager.h"
#include "RenderTestImages.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{

using rendertest::EncodeJpeg;
using rendertest::EncodePng;
using rendertest::PngKind;
using testplatform::GraphicsFailure;

// A picture with 8 x 8 blocks of flat colour, so a quality-100 JPEG keeps it to within a step.
std::vector<std::uint32_t> Blocks(unsigned w, unsigned h, std::uint32_t seed)
{
    // Pixels are packed 0x00RRGGBB, row by row from the top. The top byte stays zero, so
    // comparisons with loaded texels must go channel by channel.
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
        {
            // Numbers the blocks so that neighbours differ. With seed 1, pixel (17, 9) lies in
            // column 2, row 1, which gives 2 + 7 + 1 = 10. The factor 7 keeps rows apart as long
            // as a picture has no more than seven blocks across.
            const std::uint32_t block = (x / 8) + 7 * (y / 8) + seed;
            // Each channel wraps at 256. Block 10 gives red 550 & 0xFF = 38, green 950 & 0xFF =
            // 182 and blue 290 & 0xFF = 34.
            p[static_cast<std::size_t>(y) * w + x] = ((block * 53 + 20) & 0xFF) << 16 |
                                                     ((block * 91 + 40) & 0xFF) << 8 |
                                                     ((block * 23 + 60) & 0xFF);
        }
    return p;
}

// The PNG with another size in its header (and the header's check value made to match).
std::string WithSize(std::string png, std::uint32_t width, std::uint32_t height)
{
    // PNG stores numbers with the high byte first: width at offset 16, height at offset 20. A
    // width of 100000 is 0x000186A0 and is written as 00 01 86 A0.
    for (int i = 0; i < 4; ++i)
    {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    // The check value covers the four type letters and the 13 header bytes, 17 in all from offset
    // 12, and is stored right behind them at offset 29. With a stale value a decoder could refuse
    // the file for its checksum, and the false size would go untested.
    const std::uint32_t crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

// Distance between two pixels in one channel, picked by shift: 16 red, 8 green, 0 blue. The casts
// to int come before the subtraction because unsigned values would wrap below zero.
int Diff(std::uint32_t a, std::uint32_t b, int shift)
{
    return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

class TextureTest : public testing::Test
{
protected:
    // The recorded state is reset before any manager exists, so what a test counts comes from its
    // own renderer and textures.
    void SetUp() override
    {
        testplatform::ResetGraphics();
        testplatform::ClearReports();
        mFiles = std::make_unique<FileSysManager>();
        mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        mTextures = mRenderer->GetTextureManager();
        // A fatal failure here keeps the test body from running with a null manager.
        ASSERT_NE(mTextures, nullptr);
    }
    void TearDown() override
    {
        // Tests may leave textures loaded; destroying the renderer has to release them. The two
        // counts are therefore read only afterwards, one on the device side and one for Texture
        // objects.
        mRenderer.reset();
        mFiles.reset();
        EXPECT_EQ(testplatform::LiveTextures(), 0u);
        EXPECT_EQ(Texture::GetLiveCount(), 0);
        testplatform::ClearReports();
    }

    static void Write(const std::string& name, const std::string& bytes)
    {
        WriteWholeFile(TestScratchFolder() / name, bytes);
    }

    // Reads the texels back from the recording device, packed as 0xAARRGGBB in row order. The
    // texture must not be null.
    std::vector<std::uint32_t> Texels(Texture* t)
    {
        return testplatform::TextureTexels(t->GetDeviceTexture());
    }

    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<RenderSystem> mRenderer;
    // Borrowed from the renderer and not deleted here; it must not be used once mRenderer is
    // reset.
    TextureManager* mTextures = nullptr;
};

// Checks the counting that sharing depends on: a second request for a name returns the same object
// with one more reference, and the texture goes only with the last Unload.
TEST_F(TextureTest, NamesShareOneTextureWhateverTheirCase)
{
    Write("tree.png", EncodePng(4, 2, std::vector<std::uint32_t>(8, 0xFF00FF00u), PngKind::Rgba8));
    Texture* a = mTextures->GetTexture("Tree.PNG");
    ASSERT_NE(a, nullptr);
    // Counts holders beyond the first, so one holder reads 0 and two read 1.
    EXPECT_EQ(a->GetExtraRefs(), 0);
    Texture* b = mTextures->GetTexture("tree.png");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetExtraRefs(), 1);
    EXPECT_EQ(mTextures->GetTextureCount(), 1u);
    // Finding takes no reference: the two Unload calls below are still enough to empty the
    // manager.
    EXPECT_EQ(mTextures->FindTexture("TREE.png"), a);
    EXPECT_FLOAT_EQ(a->GetWidth(), 4.0f);
    EXPECT_FLOAT_EQ(a->GetHeight(), 2.0f);

    mTextures->Unload(a);
    EXPECT_EQ(mTextures->GetTextureCount(), 1u);
    EXPECT_EQ(testplatform::LiveTextures(), 1u);
    mTextures->Unload(b);
    EXPECT_EQ(mTextures->GetTextureCount(), 0u);
    EXPECT_EQ(testplatform::LiveTextures(), 0u);

    // Null and pointers the manager does not hold change nothing.
    mTextures->Unload(nullptr);
    // This texture lives on the stack and is unknown to the manager, so Unload must not delete it.
    // The live count of 1 is this object itself, and it is gone before TearDown expects 0.
    Texture stranger(mTextures->GetDevice());
    mTextures->Unload(&stranger);
    EXPECT_EQ(Texture::GetLiveCount(), 1);
}

// A failed load must leave no entry under the name, or the file written later would not be picked
// up.
TEST_F(TextureTest, MissingImageIsNullAndTriedAgain)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(mTextures->GetTexture("nowhere.png"), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "nowhere.png: picture not found\n");
    EXPECT_EQ(mTextures->GetTextureCount(), 0u);
    EXPECT_EQ(Texture::GetLiveCount(), 0);
    Write("nowhere.png", EncodePng(1, 1, {0xFFFFFFFFu}, PngKind::Rgba8));
    EXPECT_NE(mTextures->GetTexture("nowhere.png"), nullptr);
}

// The device path decodes every PNG colour type into B, G, R, A texels of the image's size.
TEST_F(TextureTest, PngColourTypesBecomeArgbTexels)
{
    // The alphas cover opaque, half, clear and quarter values, so a decoder that drops or
    // premultiplies alpha shows up in the comparison.
    const std::vector<std::uint32_t> argb = {0xFF112233u, 0x80445566u, 0x00778899u,
                                             0xFFAABBCCu, 0x40DDEEFFu, 0xFF000000u};
    const std::vector<std::uint32_t> grey = {0xFF111111u, 0xFF444444u, 0xFF777777u,
                                             0xFFAAAAAAu, 0xFFDDDDDDu, 0xFF000000u};
    const std::vector<std::uint32_t> greyAlpha = {0xFF111111u, 0x80444444u, 0x00777777u,
                                                  0xFFAAAAAAu, 0x40DDDDDDu, 0xFF000000u};
    // The 16-bit RGB case carries no alpha, so its texels are expected with the alpha byte forced
    // to 0xFF.
    std::vector<std::uint32_t> opaque = argb;
    for (auto& p : opaque)
        p |= 0xFF000000u;
    // The members source and expected are references to the vectors above, which have to outlive
    // the table.
    struct
    {
        const char* name;
        PngKind kind;
        const std::vector<std::uint32_t>& source;
        const std::vector<std::uint32_t>& expected;
    } cases[] = {
        {"rgba.png", PngKind::Rgba8, argb, argb},
        {"rgb16.png", PngKind::Rgb16, argb, opaque},
        {"grey.png", PngKind::Grey8, grey, grey},
        {"greyalpha.png", PngKind::GreyAlpha8, greyAlpha, greyAlpha},
        {"palette.png", PngKind::PaletteTrns, argb, argb},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Write(c.name, EncodePng(3, 2, c.source, c.kind));
        Texture* t = mTextures->GetTexture(c.name);
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->GetWidth(), 3.0f);
        EXPECT_FLOAT_EQ(t->GetHeight(), 2.0f);
        EXPECT_EQ(Texels(t), c.expected);
    }
}

// Seeds 1 and 5 give the two pictures different blocks, so alpha taken from the colour file
// instead of the partner would not match.
TEST_F(TextureTest, JpegWithPartnerTakesThePartnersRedAsAlpha)
{
    const unsigned w = 24, h = 16;
    const std::vector<std::uint32_t> colour = Blocks(w, h, 1);
    std::vector<std::uint32_t> mask = Blocks(w, h, 5);
    Write("leaf.jpg", EncodeJpeg(w, h, colour));
    const std::string maskJpeg = EncodeJpeg(w, h, mask);
    Write("leaf_a.jpg", maskJpeg);

    Texture* t = mTextures->GetTexture("Leaf.jpg");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->GetWidth(), static_cast<float>(w));
    // Made and filled through a lock (whose pitch is wider than a row), not decoded by the device.
    EXPECT_EQ(testplatform::CountCalls("LockRect"), 1u);
    EXPECT_EQ(testplatform::CountCalls("CreateTextureFromFile"), 0u);

    // The mask is itself changed slightly by JPEG compression. Alpha is therefore compared exactly
    // with the decoder's output for the same bytes, whose low byte holds the red, while the
    // colours are allowed two steps from the uncompressed source.
    JpegImage* decodedMask =
        DecodeJpegImage(reinterpret_cast<const unsigned char*>(maskJpeg.data()), maskJpeg.size());
    ASSERT_NE(decodedMask, nullptr);
    const std::vector<std::uint32_t> texels = Texels(t);
    ASSERT_EQ(texels.size(), static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < texels.size(); ++i)
    {
        EXPECT_EQ(texels[i] >> 24, decodedMask->pixels[i] & 0xFF) << "texel " << i;
        EXPECT_LE(Diff(texels[i], colour[i], 16), 2) << "red of texel " << i;
        EXPECT_LE(Diff(texels[i], colour[i], 8), 2) << "green of texel " << i;
        EXPECT_LE(Diff(texels[i], colour[i], 0), 2) << "blue of texel " << i;
    }
    // The decoded image belongs to the caller and is given back through its matching function.
    FreeJpegImage(decodedMask);
}

TEST_F(TextureTest, GreyJpegWithPartnerCopiesTheGreyToEveryChannel)
{
    const unsigned w = 16, h = 8;
    std::vector<std::uint32_t> grey(static_cast<std::size_t>(w) * h, 0x90);
    std::vector<std::uint32_t> mask(static_cast<std::size_t>(w) * h, 0x30);
    Write("fog.jpg", EncodeJpeg(w, h, grey, true));
    Write("fog_a.jpg", EncodeJpeg(w, h, mask, true));
    Texture* t = mTextures->GetTexture("fog.jpg");
    ASSERT_NE(t, nullptr);
    for (std::uint32_t texel : Texels(t))
    {
        // The lowest byte serves as the reference: compression may move it one step from 0x90, but
        // the other two colour channels must equal it exactly.
        const std::uint32_t v = texel & 0xFF;
        EXPECT_NEAR(static_cast<int>(v), 0x90, 1);
        EXPECT_EQ((texel >> 8) & 0xFF, v);
        EXPECT_EQ((texel >> 16) & 0xFF, v);
        EXPECT_NEAR(static_cast<int>(texel >> 24), 0x30, 1);
    }
}

// Without a usable partner the JPEG is decoded by the device, fully opaque.
TEST_F(TextureTest, JpegWithoutUsablePartnerIsOpaque)
{
    const unsigned w = 16, h = 16;
    Write("rock.jpg", EncodeJpeg(w, h, Blocks(w, h, 2)));
    Write("stone.jpg", EncodeJpeg(w, h, Blocks(w, h, 3)));
    Write("stone_a.jpg", EncodeJpeg(w / 2, h, Blocks(w / 2, h, 3)));
    Write("moss.jpg", EncodeJpeg(w, h, Blocks(w, h, 4)));
    Write("moss_a.jpg", std::string("not a jpeg at all"));
    // The partner is absent for rock, half as wide for stone and undecodable for moss. Only the
    // size mismatch is told on standard error; the other two expect silence.
    const struct
    {
        const char* name;
        const char* told;
    } cases[] = {
        {"rock.jpg", ""},
        {"stone.jpg",
         "stone_a.jpg: mask differs in size from its picture; the picture is drawn without it\n"},
        {"moss.jpg", ""},
    };
    for (const auto& c : cases)
    {
        const char* name = c.name;
        SCOPED_TRACE(name);
        // Clears the recorded calls so that the count of one below belongs to this picture alone.
        testplatform::ClearGraphicsCalls();
        ::testing::internal::CaptureStderr();
        Texture* t = mTextures->GetTexture(name);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.told);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(testplatform::CountCalls("CreateTextureFromFile"), 1u);
        EXPECT_FLOAT_EQ(t->GetWidth(), static_cast<float>(w));
        for (std::uint32_t texel : Texels(t))
            ASSERT_EQ(texel >> 24, 0xFFu);
    }
}

// "a.jpg.png" holds ".jpg": its partner is looked for first, and the file itself is a PNG.
TEST_F(TextureTest, NameWithJpgInsideLooksForAPartnerFirst)
{
    Write("a.jpg.png", EncodePng(2, 2, std::vector<std::uint32_t>(4, 0x80FF0000u), PngKind::Rgba8));
    Texture* t = mTextures->GetTexture("a.jpg.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Texels(t), std::vector<std::uint32_t>(4, 0x80FF0000u));

    // With a partner present, the colour file must decode as a JPEG; a PNG there falls back.
    Write("b.jpg.png", EncodePng(8, 8, std::vector<std::uint32_t>(64, 0xFF0000FFu), PngKind::Rgba8));
    // The partner's name replaces the last extension with "_a.jpg", so "b.jpg.png" leads to
    // "b.jpg_a.jpg". Had this mask been applied, alpha would be about 0x80; the expected 0xFF
    // shows the fallback to the plain picture.
    Write("b.jpg_a.jpg", EncodeJpeg(8, 8, std::vector<std::uint32_t>(64, 0x808080u)));
    Texture* u = mTextures->GetTexture("b.jpg.png");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(Texels(u)[0], 0xFF0000FFu);
}

TEST_F(TextureTest, DamagedImagesFailWithoutReadingPastTheirBuffers)
{
    const unsigned w = 32, h = 32;
    const std::string jpeg = EncodeJpeg(w, h, Blocks(w, h, 6));
    const std::string png = EncodePng(w, h, std::vector<std::uint32_t>(w * h, 0xFF123456u), PngKind::Rgba8);
    std::string damaged = jpeg;
    // Overwrites every seventh byte of the second half with 0xFF, the byte that introduces JPEG
    // markers, and leaves the last two bytes, the end marker, intact.
    for (std::size_t i = jpeg.size() / 2; i < jpeg.size() - 2; i += 7)
        damaged[i] = static_cast<char>(0xFF);
    // PNGs whose headers claim more than they hold: 100000 x 100000, and twice the rows.
    const std::string liar = WithSize(png, 100000, 100000);
    // Claims 32 x 64 while the compressed data holds only 32 rows, so a decoder that trusts the
    // header runs out of data halfway.
    const std::string tall = WithSize(png, w, 2 * h);
    const struct
    {
        const char* name;
        std::string bytes;
        bool mayLoad; // a truncated JPEG may still finish as an image (its missing rows grey)
    } cases[] = {
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 3), true},
        {"header.jpg", jpeg.substr(0, 40), false},
        {"damaged.jpg", damaged, true},
        {"cut.png", png.substr(0, png.size() - 40), false},
        {"liar.png", liar, false},
        {"tall.png", tall, false},
        {"text.png", std::string("hello"), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Write(c.name, c.bytes);
        ::testing::internal::CaptureStderr();
        Texture* t = mTextures->GetTexture(c.name);
        const std::string told = ::testing::internal::GetCapturedStderr();
        // Cases that may load accept either outcome; if a texture does come back, its width must
        // still be that of the header.
        if (!c.mayLoad)
        {
            EXPECT_EQ(t, nullptr);
            EXPECT_EQ(told, std::string(c.name) + ": picture cannot be decoded\n");
        }
        else if (t != nullptr)
        {
            EXPECT_FLOAT_EQ(t->GetWidth(), static_cast<float>(w));
        }
        // The same bytes as a colour image and as a partner of the engine's own decoder.
        const std::string stem = std::string(c.name).substr(0, std::string(c.name).find('.'));
        Write(stem + "pair.jpg", jpeg);
        Write(stem + "pair_a.jpg", c.bytes);
        // The colour file is intact, so the pair has to give a picture whatever state the partner
        // is in.
        Texture* pair = mTextures->GetTexture(stem + "pair.jpg");
        ASSERT_NE(pair, nullptr);
        EXPECT_FLOAT_EQ(pair->GetWidth(), static_cast<float>(w));
    }
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(TextureTest, JpegDecoderRejectsHugeHeadersBeforeAllocating)
{
    const std::string small = EncodeJpeg(8, 8, std::vector<std::uint32_t>(64, 0x102030u));
    // The frame header (FFC0): length 2 bytes, precision 1 byte, then height and width.
    const std::size_t sof = small.find("\xFF\xC0", 0, 2);
    ASSERT_NE(sof, std::string::npos);
    // Counted from the marker, two marker bytes, two length bytes and one precision byte put the
    // height at offsets 5 and 6 and the width at 7 and 8, high byte first. 4096 is written as 10
    // 00.
    const auto claiming = [&](unsigned width, unsigned height)
    {
        std::string jpeg = small;
        jpeg[sof + 5] = static_cast<char>(height >> 8), jpeg[sof + 6] = static_cast<char>(height & 0xFF);
        jpeg[sof + 7] = static_cast<char>(width >> 8), jpeg[sof + 8] = static_cast<char>(width & 0xFF);
        return jpeg;
    };
    // Beyond the side limit, and within it but beyond 64 MB of pixels (16384 x 16384 is 1 GB).
    for (const std::string& huge : {claiming(0xFFF0, 0xFFF0), claiming(16384, 16384), claiming(8192, 4096)})
        EXPECT_EQ(DecodeJpegImage(reinterpret_cast<const unsigned char*>(huge.data()), huge.size()), nullptr);
    // 64 MB is still decoded (the missing rows of the short scan grey).
    const std::string largest = claiming(4096, 4096);
    // 4096 x 4096 pixels of 4 bytes are exactly 64 MB, so the limit is inclusive; the 8192 x 4096
    // case above needs 128 MB and is refused.
    JpegImage* image =
        DecodeJpegImage(reinterpret_cast<const unsigned char*>(largest.data()), largest.size());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4096u);
    FreeJpegImage(image);
    const std::string jpeg = claiming(0xFFF0, 0xFFF0);
    EXPECT_EQ(DecodeJpegImage(nullptr, 0), nullptr);
    // The same false header is also sent through the manager. It has no partner, so here the
    // refusal must come from the plain loading path.
    Write("huge.jpg", jpeg);
    EXPECT_EQ(mTextures->GetTexture("huge.jpg"), nullptr);
}

TEST_F(TextureTest, PairTextureFailuresAreReportedAndLeaveNothing)
{
    Write("bark.jpg", EncodeJpeg(8, 8, std::vector<std::uint32_t>(64, 0x604020u)));
    Write("bark_a.jpg", EncodeJpeg(8, 8, std::vector<std::uint32_t>(64, 0xFFFFFFu)));
    // The two failures hit different stages. When the lock fails, the device texture has already
    // been made, so the loader has to release it as well as its own object.
    const struct
    {
        GraphicsFailure failure;
        const char* report;
    } cases[] = {{GraphicsFailure::Texture, "Create Texture *.jpg  Failed"},
                 {GraphicsFailure::TextureLock, "LockRect *.jpg  Failed"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.report);
        testplatform::ClearReports();
        // Affects one call only, which is why the last request of the test succeeds without any
        // reset.
        testplatform::FailNext(c.failure);
        EXPECT_EQ(mTextures->GetTexture("bark.jpg"), nullptr);
        ASSERT_EQ(testplatform::Reports().size(), 1u);
        EXPECT_NE(testplatform::Reports()[0].text.find(c.report), std::string::npos);
        EXPECT_EQ(testplatform::LiveTextures(), 0u);
        EXPECT_EQ(Texture::GetLiveCount(), 0);
    }
    testplatform::ClearReports();
    EXPECT_NE(mTextures->GetTexture("bark.jpg"), nullptr);
}

TEST_F(TextureTest, TexturesLargerThanTheDeviceAllowsFail)
{
    // The limit is inclusive and applies to a single side: 17 x 1 fails although it has far fewer
    // texels than 16 x 16, which fits.
    testplatform::SetMaxTextureSize(16);
    Write("wide.png", EncodePng(17, 1, std::vector<std::uint32_t>(17, 0xFFFFFFFFu), PngKind::Rgba8));
    EXPECT_EQ(mTextures->GetTexture("wide.png"), nullptr);
    Write("fits.png", EncodePng(16, 16, std::vector<std::uint32_t>(256, 0xFFFFFFFFu), PngKind::Rgba8));
    EXPECT_NE(mTextures->GetTexture("fits.png"), nullptr);
}

// A manager made on a device alone, without a renderer, as sprite tests use it.
TEST(TextureManagerAloneTest, WorksWithoutARenderer)
{
    testplatform::ResetGraphics();
    // Declared before the texture manager, so the file system outlives it.
    FileSysManager files;
    platform::GraphicsSystem* system = platform::CreateGraphicsSystem();
    ASSERT_NE(system, nullptr);
    platform::GraphicsDevice* device = nullptr;
    ASSERT_EQ(system->CreateDevice(nullptr, platform::VertexProcessing::Hardware,
                                   platform::PresentParameters(), &device),
              platform::GraphicsResult::Ok);
    WriteWholeFile(TestScratchFolder() / "solo.png",
                   EncodePng(2, 3, std::vector<std::uint32_t>(6, 0xFF000000u), PngKind::Rgba8));
    {
        // The inner scope destroys the manager, and with it the texture still held, while the
        // device exists. The count after the scope proves it, and only then are device and system
        // released.
        TextureManager textures(device);
        Texture* t = textures.GetTexture("solo.png");
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->GetHeight(), 3.0f);
        EXPECT_EQ(TextureManager::GetSingleton(), &textures);
    }
    EXPECT_EQ(testplatform::LiveTextures(), 0u);
    device->Release();
    system->Release();
}

} // namespace
