#pragma once
// A play field with its sheets on the recording graphics device: the engine's file system,
// renderer and sprite manager, small sheets written by the fixture ("figures.lua",
// "walls.lua", "walls_list.lua", "field.lua" and their pictures), and the quads of one drawn
// frame told apart by sheet and frame.

#include "FieldFixture.h"

#include "../render/SpriteTestFixture.h"

#include "File/FileSysManager.h"
#include "Render/Animation.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"
#include "Render/Vertex.h"

#include "TestGraphics.h"
#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// One quad as the device drew it.
struct DrawnQuad
{
    unsigned texture = 0;
    // Top-left and size on screen.
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    // Source rectangle in texture pixels.
    Rect src;
    float alpha = 0.0f;
};

class FieldDrawTest : public FieldTest
{
protected:
    // Border frames: sizes that differ where the drawing aligns by them.
    static constexpr float kTile0Size = 38.0f;
    static constexpr float kTile10Height = 12.0f;
    static constexpr float kTile11Width = 10.0f;
    static constexpr float kCornerWidth = 8.0f;
    static constexpr float kCornerHeight = 6.0f;
    static constexpr float kTargetSize = 44.0f;

    void SetUp() override
    {
        testplatform::ResetGraphics();
        WriteData();
        mFiles = std::make_unique<FileSysManager>();
        mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        mSprites = std::make_unique<SpriteManager>();
        FieldTest::SetUp();
        ASSERT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    }

    void TearDown() override
    {
        mSprites.reset();
        mRenderer.reset();
        mFiles.reset();
    }

    static void Write(const std::string& name, const std::string& bytes)
    {
        WriteWholeFile(TestScratchFolder() / name, bytes);
    }

    static Rect BorderFrame(int i)
    {
        float w = 36.0f;
        float h = 36.0f;
        // Frame 0 differs from the cell size: the corner pieces step by it.
        if (i == 0)
            w = h = kTile0Size;
        if (i == 10)
            h = kTile10Height;
        if (i == 11)
            w = kTile11Width;
        if (i >= 15)
        {
            w = kCornerWidth;
            h = kCornerHeight;
        }
        const float x = 40.0f * (i % 6);
        const float y = 40.0f * (i / 6);
        return Rect(x, y, x + w, y + h);
    }

    static void WriteData()
    {
        Write("figures.png", spritetest::MakePng(360, 288));
        Write("figures.lua", "figures = { Image = 'figures.png', Animation = { FramesCols = 10, FramesRows = "
                             "8, NumFrames = 80 } }");
        Write("walls.png", spritetest::MakePng(360, 180));
        Write("walls2.png", spritetest::MakePng(36, 36));
        Write("walls.lua",
              "walls = { Image = 'walls.png', Animation = { FramesCols = 10, FramesRows = 5 } }");
        // Only strings count, up to the first hole.
        Write("walls_list.lua", "walls_list = { 'walls2.png', {}, 'walls3.png', nil, 'walls4.png' }");

        std::string border = "border = { Image = 'border.png', Animation = { FramesList = {";
        for (int i = 0; i < 19; ++i)
        {
            const Rect r = BorderFrame(i);
            border += " { " + std::to_string(static_cast<int>(r.x1)) + ", " +
                      std::to_string(static_cast<int>(r.y1)) + ", " + std::to_string(static_cast<int>(r.x2)) +
                      ", " + std::to_string(static_cast<int>(r.y2)) + " },";
        }
        border += " } } }\n";
        Write("field.lua", border + "field = { Image = 'targets.png', Animation = { FramesCols = 4 } }\n");
        Write("border.png", spritetest::MakePng(256, 256));
        Write("targets.png", spritetest::MakePng(176, 44));
        // The floor picture covers the field one to one.
        Write("field01.jpg", spritetest::MakePng(684, 504));
    }

    static unsigned SerialOf(const Animation* sheet)
    {
        return sheet && sheet->GetTexture()
                   ? testplatform::TextureSerial(sheet->GetTexture()->GetDeviceTexture())
                   : 0;
    }

    // Every quad of one pass in which draw runs.
    template <class F> std::vector<DrawnQuad> DrawFrame(F&& draw)
    {
        testplatform::ClearDraws();
        mRenderer->BeginFrame();
        mRenderer->BeginRender(true, nullptr);
        draw();
        mRenderer->EndRender();
        std::vector<DrawnQuad> quads;
        for (const testplatform::GraphicsDraw& d : testplatform::Draws())
        {
            const std::size_t count = d.vertexBytes.size() / sizeof(Vertex);
            std::vector<Vertex> v(count);
            std::memcpy(v.data(), d.vertexBytes.data(), count * sizeof(Vertex));
            const Texture* texture = FindTexture(d.textureSerial);
            const float tw = texture ? texture->GetWidth() : 1.0f;
            const float th = texture ? texture->GetHeight() : 1.0f;
            for (std::size_t i = 0; i + 3 < count; i += 4)
            {
                DrawnQuad q;
                q.texture = d.textureSerial;
                float x0 = v[i].x, x1 = v[i].x, y0 = v[i].y, y1 = v[i].y;
                float u0 = v[i].u, u1 = v[i].u, v0 = v[i].v, v1 = v[i].v;
                for (std::size_t k = i; k < i + 4; ++k)
                {
                    x0 = std::min(x0, v[k].x);
                    x1 = std::max(x1, v[k].x);
                    y0 = std::min(y0, v[k].y);
                    y1 = std::max(y1, v[k].y);
                    u0 = std::min(u0, v[k].u);
                    u1 = std::max(u1, v[k].u);
                    v0 = std::min(v0, v[k].v);
                    v1 = std::max(v1, v[k].v);
                }
                q.x = x0;
                q.y = y0;
                q.w = x1 - x0;
                q.h = y1 - y0;
                q.src =
                    Rect(std::round(u0 * tw), std::round(v0 * th), std::round(u1 * tw), std::round(v1 * th));
                q.alpha = static_cast<float>(v[i].colour >> 24) / 255.0f;
                quads.push_back(q);
            }
        }
        return quads;
    }

    std::vector<DrawnQuad> DrawField()
    {
        return DrawFrame([&] { field.Draw(); });
    }

    // The frame of the sheet whose source rectangle the quad shows; -1 for another sheet or
    // a trimmed rectangle.
    static int FrameOf(const Animation* sheet, const DrawnQuad& q)
    {
        if (q.texture != SerialOf(sheet))
            return -1;
        for (std::size_t i = 0; i < sheet->GetFrameCount(); ++i)
        {
            const Rect r = sheet->GetFrameRect(static_cast<std::uint16_t>(i));
            if (r.x1 == q.src.x1 && r.y1 == q.src.y1 && r.x2 == q.src.x2 && r.y2 == q.src.y2)
                return static_cast<int>(i);
        }
        return -1;
    }

    // The quads of one sheet, in drawing order.
    static std::vector<DrawnQuad> Of(const Animation* sheet, const std::vector<DrawnQuad>& quads)
    {
        std::vector<DrawnQuad> out;
        for (const DrawnQuad& q : quads)
            if (q.texture == SerialOf(sheet))
                out.push_back(q);
        return out;
    }

    // The quads of the sheet drawn with its top-left at (x, y).
    static std::vector<DrawnQuad> At(const Animation* sheet, const std::vector<DrawnQuad>& quads, float x,
                                     float y)
    {
        std::vector<DrawnQuad> out;
        for (const DrawnQuad& q : Of(sheet, quads))
            if (q.x == x && q.y == y)
                out.push_back(q);
        return out;
    }

    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<RenderSystem> mRenderer;
    std::unique_ptr<SpriteManager> mSprites;

private:
    const Texture* FindTexture(unsigned serial) const
    {
        for (const Animation* sheet :
             {field.mFigures.mFigureSprite, field.mFigures.mWallSprite, field.mGround.mBorder,
              field.mGround.mFieldSprite, field.mGround.mFloorImage})
            if (sheet && SerialOf(sheet) == serial)
                return sheet->GetTexture();
        return nullptr;
    }
};
