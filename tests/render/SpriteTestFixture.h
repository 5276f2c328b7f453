#pragma once
// The set of managers that sprites, animations and mesh sprites need, on the recording graphics
// device: files in the scratch folder, a renderer in a window, the sprite manager. Images are
// written as small PNG files of the size a test asks for.

#include "File/FileSysManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/Vertex.h"
#include "Script/LuaScript.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace spritetest
{

inline std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0)
{
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PutBig32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

inline void PutChunk(std::string& out, const char* type, const std::string& body)
{
    PutBig32(out, static_cast<std::uint32_t>(body.size()));
    std::string typed(type, 4);
    typed += body;
    out += typed;
    PutBig32(out, Crc32(reinterpret_cast<const unsigned char*>(typed.data()), typed.size()));
}

// An opaque RGBA PNG of the given size, every texel the same colour, its pixel data in stored
// (uncompressed) deflate blocks.
inline std::string MakePng(unsigned width, unsigned height, std::uint32_t rgba = 0xFF8040FFu)
{
    std::string raw;
    for (unsigned y = 0; y < height; ++y)
    {
        raw.push_back('\0');
        for (unsigned x = 0; x < width; ++x)
            for (int shift = 24; shift >= 0; shift -= 8)
                raw.push_back(static_cast<char>((rgba >> shift) & 0xFF));
    }
    std::string zlib("\x78\x01", 2);
    std::size_t pos = 0;
    do
    {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        zlib.push_back(last ? '\x01' : '\x00');
        zlib.push_back(static_cast<char>(n & 0xFF));
        zlib.push_back(static_cast<char>(n >> 8));
        zlib.push_back(static_cast<char>(~n & 0xFF));
        zlib.push_back(static_cast<char>((~n >> 8) & 0xFF));
        zlib.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw)
    {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, (b << 16) | a);

    std::string header;
    PutBig32(header, width);
    PutBig32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", std::string());
    return png;
}

class SpriteFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetGraphics();
        testplatform::ClearReports();
        mFiles = std::make_unique<FileSysManager>();
        mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        mSprites = std::make_unique<SpriteManager>();
        testplatform::ClearDraws();
    }

    void TearDown() override
    {
        mSprites.reset();
        mRenderer.reset();
        mFiles.reset();
    }

    static void WriteImage(const std::string& name, unsigned width, unsigned height)
    {
        WriteWholeFile(TestScratchFolder() / name, MakePng(width, height));
    }

    static void WriteScript(const std::string& name, const std::string& text)
    {
        WriteWholeFile(TestScratchFolder() / name, text);
    }

    // Runs a script in the fixture's own state; its globals are then read with Global.
    void RunScript(const std::string& text)
    {
        ASSERT_EQ(mScript.Run(text.c_str(), "test"), LuaScript::kLoaded) << text;
    }

    LuaObject Global(const char* name) { return mScript.GetGlobal(name); }

    // Every quad the renderer was handed inside one pass, in order.
    template <class F> std::vector<Vertex> DrawInPass(F&& draw)
    {
        testplatform::ClearDraws();
        mRenderer->BeginFrame();
        mRenderer->BeginRender(true, nullptr);
        draw();
        mRenderer->EndRender();
        std::vector<Vertex> vertices;
        for (const testplatform::GraphicsDraw& d : testplatform::Draws())
        {
            const std::size_t count = d.vertexBytes.size() / sizeof(Vertex);
            const std::size_t start = vertices.size();
            vertices.resize(start + count);
            std::memcpy(vertices.data() + start, d.vertexBytes.data(), count * sizeof(Vertex));
        }
        return vertices;
    }

    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<RenderSystem> mRenderer;
    std::unique_ptr<SpriteManager> mSprites;
    LuaScript mScript;
};

// The four vertices of a quad as they are now.
inline std::vector<Vertex> QuadOf(const RenderData& data)
{
    return std::vector<Vertex>(data.mVertexData, data.mVertexData + data.mVertexCount);
}

} // namespace spritetest
