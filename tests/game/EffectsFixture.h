#pragma once
// A play field that runs its own effects: the drawing fixture's managers and sheets, a particle
// manager, and a particle file for every template the effects load. Each template is one short
// emitter of a small dot, except where a test relies on its shape (noted below).

#include "FieldDrawFixture.h"

#include "FlyingParticle.h"
#include "ParticleCellEffect.h"
#include "PlayState.h"
#include "Trail.h"

#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"

#include <memory>
#include <string>

class RecordingPlayState : public PlayState
{
public:
    bool playing = true;
    int musicStops = 0;
    int tryAgains = 0;

    bool IsPlaying() const override { return playing; }
    void StopMusic() override { ++musicStops; }
    void TryAgain() override
    {
        ++tryAgains;
        playing = false;
    }
};

inline void ExpectPointNear(const Vector2& actual, const Vector2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class EffectsTest : public FieldDrawTest
{
protected:
    RecordingPlayState playState;
    std::unique_ptr<ParticleManager> mParticles;

    void SetUp() override
    {
        WriteParticles();
        mParticles = std::make_unique<ParticleManager>();
        g_moveHintRounds = 0;
        FieldDrawTest::SetUp();
        effects().SetLauncher(nullptr);
        effects().SetPlayState(&playState);
    }

    void TearDown() override
    {
        // Running copies hand their animations back to the sprite manager.
        effects().Clear();
        for (int c = 0; c < Figures::kGridColumns; ++c)
            for (int r = 0; r < Figures::kGridRows; ++r)
                field.GetFigures().SetCellKind(c, r, 0, false);
        mParticles.reset();
        FieldDrawTest::TearDown();
        testplatform::ClearReports();
    }

    PlayFieldEffects& effects() { return field.GetEffects(); }

    // One emitter of that image: emits for emit tenths of a second, each particle lives life
    // hundredths; Loop 1 emits until told otherwise.
    static std::string Emitter(const std::string& image, int emit, int life, int loop = 0)
    {
        return "{ Sprite = { Image = '" + image +
               "', SrcRect = {0, 0, 8, 8} }, ParticlesQuota = 20, Loop = " + std::to_string(loop) +
               ", PerSecond = 30, PartSysLifeTime = " + std::to_string(emit) +
               ", LifeTime = " + std::to_string(life) + " },";
    }

    static void WriteParticle(const std::string& name, const std::string& emitters)
    {
        Write(name + ".particle", name + " = {\n" + emitters + "\n}\n");
    }

    static void WriteParticles()
    {
        Write("dot.png", spritetest::MakePng(8, 8));
        Write("goal.png", spritetest::MakePng(8, 8));
        Write("line01.png", spritetest::MakePng(128, 64));
        for (const char* name :
             {"cross_h",       "cross_v",       "cross_c",         "blast",         "blastwall",
              "blast_freeze1", "blast_freeze2", "blast_freeze1_a", "fill_field",    "selfigure",
              "tips",          "blast_flash",   "blast_flash_a",   "blast_flash_l", "blast_chain1",
              "blast_chain2",  "blast_chain_a", "blastdown",       "blast_light",   "arrowhint",
              "no_moves",      "colorfig",      "bonuslight"})
            WriteParticle(name, Emitter("dot.png", 3, 30));
        // Told apart from the bonus glow by its image.
        WriteParticle("bonuslight1", Emitter("goal.png", 3, 30));
        // The second emitter shows the removed figure.
        WriteParticle("clearfigure", Emitter("dot.png", 3, 30) + Emitter("figures.png", 3, 30));
        // Flights emit until they arrive.
        WriteParticle("tocaps", Emitter("dot.png", 3, 30, 1));
        WriteParticle("movefigure", Emitter("figures.png", 3, 30, 1));
        // The first emitter ends about 0.4 s in, the whole sparkle about 1.5 s in.
        WriteParticle("freeze", Emitter("dot.png", 3, 10) + Emitter("dot.png", 10, 50));
    }

    // Frames of the whole field (pointer off the field, no click) of dt seconds each.
    void Frames(int count, float dt = 0.05f)
    {
        input.dt = dt;
        input.pointer = Vector2();
        for (int i = 0; i < count; ++i)
        {
            field.Update();
            EndFrame();
        }
    }

    // Frames of the effects alone.
    void EffectFrames(int count, float dt = 0.05f)
    {
        input.dt = dt;
        for (int i = 0; i < count; ++i)
            effects().Update();
    }
};
