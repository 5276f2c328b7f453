#pragma once
// The managers a scene needs, on the test backend: files in the scratch folder, the stepped
// clock, injected keys, the recording graphics device and the sprite manager; small images and
// layer files written by the tests; and the quads of one drawn pass.

#include "../render/SpriteTestFixture.h"
#include "../sound/OggFixture.h"

#include "EngineFixture.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleManager.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteBase.h"
#include "Render/SpriteManager.h"
#include "Render/Texture.h"
#include "Render/Vertex.h"
#include "Script/LuaScript.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

#include "TestAudio.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace scenetest
{

// One quad as the device drew it, vertices in submission order (bottom-left, bottom-right,
// top-right, top-left).
struct DrawnQuad
{
    unsigned texture = 0;
    Vertex v[4];

    float Left() const { return std::fmin(std::fmin(v[0].x, v[1].x), std::fmin(v[2].x, v[3].x)); }
    float Top() const { return std::fmin(std::fmin(v[0].y, v[1].y), std::fmin(v[2].y, v[3].y)); }
    float Right() const { return std::fmax(std::fmax(v[0].x, v[1].x), std::fmax(v[2].x, v[3].x)); }
    float Bottom() const { return std::fmax(std::fmax(v[0].y, v[1].y), std::fmax(v[2].y, v[3].y)); }
    // The turn of the bottom edge, radians (clockwise on screen).
    float Angle() const { return std::atan2(v[1].y - v[0].y, v[1].x - v[0].x); }
    float CentreX() const { return (v[0].x + v[2].x) * 0.5f; }
    float CentreY() const { return (v[0].y + v[2].y) * 0.5f; }
    // A sprite clipped to nothing draws a quad without area, and no pixel.
    bool HasArea() const { return Right() > Left() && Bottom() > Top(); }
};

// Particle files for scene tests; their particles have the size of the effect's image all their
// life, from a pool large enough for every frame.
inline const char* const kEffectLook =
    ", ParticlesQuota = 500, SizeList = { {100, 100, 0}, {100, 100, 100} }";

// An effect whose one emitter runs for good; particles live a second.
inline std::string LoopingEffect(const std::string& name)
{
    return name + " = { { Sprite = { Image = '" + name +
           ".png' }, PerSecond = 200, LifeTime = 100, Loop = 1" + kEffectLook + " } }\n";
}

// An effect whose emitters do not loop and stop emitting after the given tenths of a second
// each; their particles live 0.1 seconds, so emitter k has ended soon after its time.
inline std::string EndingEffect(const std::string& name, const std::vector<int>& tenths)
{
    std::string text = name + " = {";
    for (int life : tenths)
        text += " { Sprite = { Image = '" + name + ".png' }, PerSecond = 200, LifeTime = 10, Loop = 0, " +
                "PartSysLifeTime = " + std::to_string(life) + kEffectLook + " },";
    return text + " }\n";
}

// Channels of the named sound that play now; -1 when the sound lists lack it.
inline int PlayingChannels(SoundManager& sounds, const std::string& name)
{
    Sound* sound = sounds.GetByName(name, false);
    if (sound == nullptr)
        return -1;
    int playing = 0;
    for (int c = 0; c < sound->GetChannelCount(); ++c)
        playing += sound->IsPlaying(static_cast<std::uint16_t>(c)) ? 1 : 0;
    return playing;
}

class SceneFixture : public enginetest::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_TRUE(testplatform::Reports().empty()) << testplatform::Reports()[0].text;
    }

    static void WriteImage(const std::string& name, unsigned width, unsigned height)
    {
        Write(name, spritetest::MakePng(width, height));
    }

    // A particle file "<name>.particle" and the small image "<name>.png" its emitters draw.
    static void Effect(const std::string& name, const std::string& text)
    {
        WriteImage(name + ".png", 8, 8);
        Write(name + ".particle", text);
    }

    // One frame of the clock and the input, seconds long.
    void Tick(double seconds)
    {
        testplatform::AdvanceSeconds(seconds);
        mTimer->Update();
        mInput->Update();
    }

    // Frames of the scene, each the given seconds long, for about the given seconds.
    template <class S> void RunFrames(S& scene, double seconds, double frame = 0.05)
    {
        const int frames = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < frames; ++i)
        {
            Tick(frame);
            scene.Update();
        }
    }

    // Frames of a sixtieth of a second until done() holds or the seconds have passed; the
    // seconds it took.
    template <class S, class F> double RunUntil(S& scene, F&& done, double limit)
    {
        double t = 0.0;
        while (!done() && t < limit)
        {
            Tick(1.0 / 60.0);
            scene.Update();
            t += 1.0 / 60.0;
        }
        return t;
    }

    static unsigned SerialOf(const SpriteBase* sprite)
    {
        return sprite && sprite->GetTexture()
                   ? testplatform::TextureSerial(sprite->GetTexture()->GetDeviceTexture())
                   : 0;
    }

    // The device serial of the texture an image loads into, through a sprite made and deleted.
    unsigned ImageSerial(const std::string& image)
    {
        Sprite* probe = mSprites->CreateSprite(image);
        const unsigned serial = SerialOf(probe);
        mSprites->Delete(probe);
        return serial;
    }

    // The same, looked up once an image.
    unsigned Serial(const std::string& image)
    {
        auto it = mSerials.find(image);
        if (it == mSerials.end())
            it = mSerials.emplace(image, ImageSerial(image)).first;
        return it->second;
    }

    // Every quad of one pass in which draw runs, in drawing order.
    template <class F> std::vector<DrawnQuad> DrawPass(F&& draw)
    {
        std::vector<DrawnQuad> quads;
        for (const testplatform::GraphicsDraw& d : RenderPass(draw))
        {
            const std::size_t count = d.vertexBytes.size() / sizeof(Vertex);
            for (std::size_t i = 0; i + 3 < count; i += 4)
            {
                DrawnQuad q;
                q.texture = d.textureSerial;
                std::memcpy(q.v, d.vertexBytes.data() + i * sizeof(Vertex), 4 * sizeof(Vertex));
                quads.push_back(q);
            }
        }
        return quads;
    }

    static std::vector<DrawnQuad> Of(unsigned texture, const std::vector<DrawnQuad>& quads)
    {
        std::vector<DrawnQuad> out;
        for (const DrawnQuad& q : quads)
            if (q.texture == texture)
                out.push_back(q);
        return out;
    }

    std::string AllReports() const
    {
        std::string all;
        for (const auto& report : testplatform::Reports())
            all += report.text + "\n";
        return all;
    }

    std::map<std::string, unsigned> mSerials;
};

// A location's scene on the fixture's managers, with the particle and sound managers it plays
// through; each test writes the files the scene loads, then makes it.
template <class S> class LocationFixture : public SceneFixture
{
protected:
    void TearDown() override
    {
        scene.reset();
        mParticles.reset();
        mSounds.reset();
        testplatform::ResetAudio();
        SceneFixture::TearDown();
    }

    // The sound list "audiolist.audio": every name plays the same short sound "step.ogg", with
    // the given number of channels.
    template <class Names> static void WriteSoundList(const Names& names, int cache)
    {
        Write("step.ogg", EncodeOgg(TestSignal(22050, 1, 22050), 1, 22050));
        std::string list = "audiolist = {";
        for (const char* name : names)
            list += std::string(" { Name = '") + name +
                    "', File = 'step.ogg', Volume = 1, Cache = " + std::to_string(cache) + " },";
        Write("audiolist.audio", list + " }");
    }

    // Frames of the scene, each the given seconds long.
    void Run(double seconds, double frame = 0.05) { RunFrames(*scene, seconds, frame); }

    std::vector<DrawnQuad> Frame()
    {
        return DrawPass([this] { scene->Render(); });
    }

    // Channels of that sound playing now: the test backend never finishes a sound, so this is
    // the number of times it was played since it was last stopped; -1 when the lists lack it.
    int Playing(const std::string& name) { return PlayingChannels(*mSounds, name); }

    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<SoundManager> mSounds;
    std::unique_ptr<S> scene;
};

} // namespace scenetest
