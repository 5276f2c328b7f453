// The engine's side of the drawing-speed comparison: the shared scene drawn as a game draws,
// through an Application, its textures loaded by the texture manager from PNG files and drawn
// by Sprite draws, and its frame rate printed in the reference program's format. Run it under
// an X server (the ratio script starts a virtual one) from a scratch folder: it writes its four
// pictures there.

#include "App/Application.h"
#include "GlScene.h"
#include "Log/LogManager.h"
#include "PlatformGraphics.h"
#include "PlatformGraphicsHooks.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "RenderTestImages.h"

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// Draws the shared scene through the engine and measures its frame rate in two phases. OnInit
// prepares the sprites and placements and starts the warm-up clock; OnRender draws the same
// placements every frame; OnUpdate moves from warm-up to measuring, counts frames and ends the run
// by returning false. A requested picture is captured at the start of measuring and written one
// update later.
class SceneProgram : public Application
{
public:
    explicit SceneProgram(const glscene::Options& options) : mOptions(options) {}

protected:
    bool OnInit() override
    {
        for (int i = 0; i < glscene::kTextures; ++i)
        {
            const std::string name = "glscene" + std::to_string(i) + ".png";
            // The temporary stream closes at the end of this statement, so the PNG is complete on
            // disk before the sprite is created from it.
            std::ofstream(name, std::ios::binary)
                << rendertest::EncodePng(glscene::kTextureSize, glscene::kTextureSize, glscene::Texture(i),
                                         rendertest::PngKind::Rgba8);
            Sprite* sprite = SpriteManager::GetSingleton()->CreateSprite(name);
            // Only the top left 32 x 32 of the 64 x 64 texture is drawn, as in the reference
            // program.
            sprite->SetSrcRect(0, 0, glscene::kSpriteSize, glscene::kSpriteSize);
            // 204 / 255 = 0.8.
            sprite->SetColour(1.0f, 1.0f, 1.0f, static_cast<float>(glscene::kAlpha) / 255.0f);
            mSprites.push_back(sprite);
        }
        mPlacements = glscene::Placements(mOptions);
        RenderSystem::GetSingleton()->SetClearColour(Colour(0.0f, 0.0f, 0.0f, 1.0f));
        // Read last, so that writing and loading the pictures do not use up the warm-up.
        mStart = Clock::now();
        return true;
    }

    bool OnUpdate() override
    {
        const Clock::time_point now = Clock::now();
        // The capture asked for in the previous update is collected here. This comes before the
        // end-of-run test, so the picture is written even if this update is the last. A failed
        // capture is not retried.
        if (mDumpPending)
        {
            std::vector<std::uint32_t> pixels;
            unsigned width = 0, height = 0;
            if (platform::GetPresentCapture(pixels, width, height))
                glscene::WritePpm(mOptions.dump, pixels, static_cast<int>(width), static_cast<int>(height));
            mDumpPending = false;
        }
        if (!mMeasuring)
        {
            // The update that ends the warm-up is time zero and is not counted as a frame; the
            // next update is frame 1. The count therefore matches the number of intervals in the
            // elapsed time.
            if (std::chrono::duration<double>(now - mStart).count() >= mOptions.warmUp)
            {
                mMeasuring = true;
                mFrom = now;
                mFrames = 0;
                if (!mOptions.dump.empty())
                {
                    platform::CaptureNextPresent();
                    mDumpPending = true;
                }
            }
            return true;
        }
        ++mFrames;
        const double elapsed = std::chrono::duration<double>(now - mFrom).count();
        // The real elapsed time is passed on, not the requested one: 300 frames in 3.01 seconds
        // print as 99.67 fps.
        if (elapsed >= mOptions.seconds)
        {
            glscene::PrintResult("engine", mOptions, mFrames, elapsed);
            return false;
        }
        return true;
    }

    void OnRender() override
    {
        RenderSystem* render = RenderSystem::GetSingleton();
        render->BeginRender(true, nullptr);
        // Texture numbers index mSprites directly, so OnInit must add the sprites in texture
        // order. In empty mode there are no placements and nothing is drawn.
        for (const glscene::Placement& p : mPlacements)
            mSprites[static_cast<std::size_t>(p.texture)]->Draw(p.x, p.y);
        render->EndRender();
    }

private:
    glscene::Options mOptions;
    std::vector<Sprite*> mSprites;
    std::vector<glscene::Placement> mPlacements;
    Clock::time_point mStart{};
    Clock::time_point mFrom{};
    long mFrames = 0;
    bool mMeasuring = false;
    bool mDumpPending = false;
};

} // namespace

int main(int argc, char** argv)
{
    const glscene::Options options = glscene::ParseOptions(argc, argv);
    auto* program = new SceneProgram(options);
    const int result = program->Run("glscene", glscene::kWidth, glscene::kHeight, true, 0);
    delete program;
    return result;
}
