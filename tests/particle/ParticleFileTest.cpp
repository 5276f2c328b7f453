/*
 * Writes small particle scripts, loads them through the particle manager and checks the emitters
 * that result. Scripts hold values in file units while most getters return scaled ones, so many
 * expected numbers differ from the text by a fixed factor. Other tests feed in wrong types,
 * missing tables, oversized quotas and bad indexes, and expect defaults, skipped entries or a
 * refusal. Problems show up in the report list of the test platform, except an exceeded particle
 * budget, which is announced on stderr. Several tests check the exact length of that list, so they
 * rely on starting with it empty.
 */
#include "ParticleFixture.h"

#include <gtest/gtest.h>

namespace
{

using particletest::ParticleFixture;

// Adds nothing to the fixture but a suite name. The inherited TearDown() clears the reports, which
// is why a test can expect an exact number of them.
class ParticleFileTest : public ParticleFixture
{
};

// The system's start and life times, RandDirection, Spin and RandSpin are divided by 10; LifeTime,
// RandLifeTime, key sizes and key times by 100; both gravity strengths by 2. PerSecond, the
// velocities, the positions, Direction and GravityDirection pass through unchanged.
TEST_F(ParticleFileTest, EveryKeyIsStoredInItsUnits)
{
    ParticleSystem* system = Load("all", R"(
      { Sprite = { Image = 'dot.png', Pos = {120, 80}, SrcRect = {0, 0, 8, 8} },
        PartSysStartTime = 5, PartSysLifeTime = 30, Loop = 1, ParticlesQuota = 12.9, PerSecond = 40,
        RandPos = {16, 24}, LifeTime = 150, RandLifeTime = 50, Direction = 90, RandDirection = 20,
        Velocity = 60, RandVelocity = 3, Gravity = 10, RandGravity = 2, GravityDirection = 180,
        Spin = 31.4, RandSpin = 6, MoveParticles = 1, SpinDirection = 2,
        SizeList = { {100, 100, 0}, {50, 200, 100} },
        ColourList = { {1, 0, 0, 1, 0}, {0, 1, 0, 0.5, 100}, {0, 0, 1, 0, 200} },
        Moveable = { Velocity = 25, List2 = { {0, 0}, {10, 0} } } },
    )");
    ASSERT_EQ(system->GetCount(), 1);
    const BaseParticleSystem& e = *system->GetBaseParticleSystem(0);
    EXPECT_FLOAT_EQ(e.GetPos().x, 120.0f);
    EXPECT_FLOAT_EQ(e.GetPos().y, 80.0f);
    EXPECT_FLOAT_EQ(e.GetPartSysStartTime(), 0.5f);
    EXPECT_FLOAT_EQ(e.GetPartSysLifeTime(), 3.0f);
    EXPECT_TRUE(e.IsLoop());
    // 12.9 is cut to 12, not rounded to 13.
    EXPECT_EQ(e.GetParticlesQuota(), 12);
    EXPECT_FLOAT_EQ(e.GetPerSecond(), 40.0f);
    EXPECT_FLOAT_EQ(e.GetRandPos().x, 16.0f);
    EXPECT_FLOAT_EQ(e.GetRandPos().y, 24.0f);
    EXPECT_FLOAT_EQ(e.GetLifeTime(), 1.5f);
    EXPECT_FLOAT_EQ(e.GetRandLifeTime(), 0.5f);
    EXPECT_FLOAT_EQ(e.GetDirection(), 90.0f);
    EXPECT_FLOAT_EQ(e.GetRandDirection(), 2.0f);
    EXPECT_FLOAT_EQ(e.GetVelocity(), 60.0f);
    EXPECT_FLOAT_EQ(e.GetRandVelocity(), 3.0f);
    EXPECT_FLOAT_EQ(e.GetGravity(), 5.0f);
    EXPECT_FLOAT_EQ(e.GetRandGravity(), 1.0f);
    EXPECT_FLOAT_EQ(e.GetGravityDirection(), 180.0f);
    EXPECT_FLOAT_EQ(e.GetSpin(), 3.14f);
    EXPECT_FLOAT_EQ(e.GetRandSpin(), 0.6f);
    EXPECT_TRUE(e.GetMoveParticles());
    EXPECT_TRUE(e.GetSpinDirection());
    EXPECT_TRUE(e.IsActive());

    // The index getters give the last key in use, not the number of keys: two sizes give 1, three
    // colours give 2.
    EXPECT_EQ(e.GetSizeKeyIndex(), 1);
    EXPECT_FLOAT_EQ(e.GetSizeKey(0).scale.x, 1.0f);
    EXPECT_FLOAT_EQ(e.GetSizeKey(1).scale.x, 0.5f);
    EXPECT_FLOAT_EQ(e.GetSizeKey(1).scale.y, 2.0f);
    EXPECT_FLOAT_EQ(e.GetSizeKey(1).time, 1.0f);
    EXPECT_EQ(e.GetColourKeyIndex(), 2);
    Colour colour;
    float time = -1.0f;
    // This getter hands the time back in file units, here 100, whereas GetColourKey() gives the
    // scaled value: 200 in the file reads as 2.0.
    e.GetColourList(colour, time, 1);
    EXPECT_FLOAT_EQ(colour.g, 1.0f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_FLOAT_EQ(time, 100.0f);
    EXPECT_FLOAT_EQ(e.GetColourKey(2).time, 2.0f);

    EXPECT_EQ(e.GetMoveable().GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(e.GetMoveable().GetVelocity(), 25.0f);
    EXPECT_TRUE(testplatform::Reports().empty());
}

// A value of the wrong type counts as absent. Loop = true is a boolean where a number is expected,
// {1} is too short for a position and {'red'} holds no valid key, so the defaults survive.
TEST_F(ParticleFileTest, AbsentAndMistypedKeysLeaveTheDefaults)
{
    ParticleSystem* system = Load("plain", Emitter("PerSecond = 'many', Loop = true, RandPos = {1}, "
                                                   "SizeList = 4, ColourList = {'red'}, Moveable = 2"));
    ASSERT_EQ(system->GetCount(), 1);
    const BaseParticleSystem& e = *system->GetBaseParticleSystem(0);
    EXPECT_FLOAT_EQ(e.GetPos().x, 0.0f);
    EXPECT_FLOAT_EQ(e.GetPos().y, 0.0f);
    EXPECT_FLOAT_EQ(e.GetPartSysStartTime(), 0.0f);
    EXPECT_FLOAT_EQ(e.GetPartSysLifeTime(), 0.0f);
    EXPECT_FALSE(e.IsLoop());
    // Without a quota the pool is empty and the emitter never shows a particle.
    EXPECT_EQ(e.GetParticlesQuota(), 0);
    EXPECT_FLOAT_EQ(e.GetPerSecond(), 10.0f);
    EXPECT_FLOAT_EQ(e.GetRandPos().x, 0.0f);
    EXPECT_FLOAT_EQ(e.GetLifeTime(), 2.0f);
    EXPECT_FLOAT_EQ(e.GetRandLifeTime(), 0.0f);
    EXPECT_FLOAT_EQ(e.GetDirection(), 0.0f);
    EXPECT_FLOAT_EQ(e.GetRandDirection(), 1.0f);
    EXPECT_FLOAT_EQ(e.GetVelocity(), 0.0f);
    EXPECT_FLOAT_EQ(e.GetRandVelocity(), 0.0f);
    EXPECT_FLOAT_EQ(e.GetGravity(), 0.0f);
    EXPECT_FLOAT_EQ(e.GetSpin(), 0.0f);
    EXPECT_FALSE(e.GetMoveParticles());
    EXPECT_FALSE(e.GetSpinDirection());
    EXPECT_EQ(e.GetSizeKeyIndex(), 0);
    EXPECT_FLOAT_EQ(e.GetSizeKey(0).scale.x, 1.0f);
    EXPECT_FLOAT_EQ(e.GetSizeKey(0).time, 0.0f);
    EXPECT_EQ(e.GetColourKeyIndex(), 0);
    // The default time is 100 as it stands; a loaded key with 100 in the file would read 1.0.
    EXPECT_FLOAT_EQ(e.GetColourKey(0).time, 100.0f);
    EXPECT_FLOAT_EQ(e.GetColourKey(0).colour.a, 1.0f);
    EXPECT_EQ(e.GetMoveable().GetKeyCount(), 0);
    EXPECT_FLOAT_EQ(e.GetMoveable().GetVelocity(), 100.0f);

    // Half a second at the default 10 per second would be enough for 5 particles, but a quota of 0
    // lets none appear.
    system->Update(0.5f);
    EXPECT_EQ(e.GetLiveCount(), 0u);
}

TEST_F(ParticleFileTest, KeyListsNumberOnlyValidEntriesAndKeepSeven)
{
    ParticleSystem* system = Load("lists", Emitter(R"(
        SizeList = { {10, 10, 0}, {1, 2}, 'x', {20, 20, 100} },
        ColourList = { {0.1, 0, 0, 1, 0}, {0.2, 0, 0, 1, 1}, {0.3, 0, 0, 1, 2}, {1, 1}, {0.4, 0, 0, 1, 3},
                       {0.5, 0, 0, 1, 4}, {0.6, 0, 0, 1, 5}, {0.7, 0, 0, 1, 6}, {0.8, 0, 0, 1, 7},
                       {0.9, 0, 0, 1, 8} })"));
    const BaseParticleSystem& e = *system->GetBaseParticleSystem(0);
    EXPECT_EQ(e.GetSizeKeyIndex(), 1);
    EXPECT_FLOAT_EQ(e.GetSizeKey(1).scale.x, 0.2f);
    EXPECT_EQ(e.GetColourKeyIndex(), 6);
    EXPECT_FLOAT_EQ(e.GetColourKey(3).colour.r, 0.4f);
    EXPECT_FLOAT_EQ(e.GetColourKey(6).colour.r, 0.7f);
    EXPECT_FLOAT_EQ(e.GetColourKey(6).time, 0.06f);
}

// Emitters are numbered as they are made, not by their place in the table: the entry with
// PerSecond = 3 is the sixth but gets index 1. A Sprite given as a plain string does not count,
// and skipped entries make no report.
TEST_F(ParticleFileTest, EntriesWithoutSpriteAndNonTablesMakeNoEmitter)
{
    ParticleSystem* system = Load("mixed", Emitter("PerSecond = 1") + R"(
        { PerSecond = 2 }, 7, 'text', { Sprite = 'dot.png' },)" +
                                               Emitter("PerSecond = 3"));
    ASSERT_EQ(system->GetCount(), 2);
    EXPECT_FLOAT_EQ(system->GetBaseParticleSystem(0)->GetPerSecond(), 1.0f);
    EXPECT_FLOAT_EQ(system->GetBaseParticleSystem(1)->GetPerSecond(), 3.0f);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(ParticleFileTest, MissingTableIsAReportAndLeavesNoEmitters)
{
    // The name exists but holds a number, which is treated like a table that is not there.
    WriteScript("blast.particle", "other = {}\nblast = 5\n");
    ParticleSystem* system = mParticles->CreateParticleSystem("blast.particle", "blast");
    // Even after a failure the caller gets a system, one without emitters and therefore not alive.
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetCount(), 0);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find(
                  "blast.particle not found: blast (ParticleSystem::ParticleSystem)"),
              std::string::npos);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleFileTest, MissingFileIsTheScriptReport)
{
    ParticleSystem system("nothing.particle", "nothing");
    EXPECT_EQ(system.GetCount(), 0);
    // Only a lower bound, so the test does not fix how many reports one missing file causes.
    EXPECT_GE(testplatform::Reports().size(), 1u);
}

// The limits change the quota and do not remove the emitter, so all three remain. -5 and 0.9 both
// give 0, and 1e12, far beyond a 32-bit int, ends at kMaxQuota.
TEST_F(ParticleFileTest, QuotaBelowOneAddsNothingAndHugeQuotasAreCapped)
{
    ParticleSystem* system = Load("quota", Emitter("ParticlesQuota = -5") + Emitter("ParticlesQuota = 1e12") +
                                               Emitter("ParticlesQuota = 0.9"));
    ASSERT_EQ(system->GetCount(), 3);
    EXPECT_EQ(system->GetBaseParticleSystem(0)->GetParticlesQuota(), 0);
    EXPECT_EQ(system->GetBaseParticleSystem(1)->GetParticlesQuota(), BaseParticleSystem::kMaxQuota);
    EXPECT_EQ(system->GetBaseParticleSystem(2)->GetParticlesQuota(), 0);
}

// A file asks for pools and emitters within a budget, or it loads none of them and says so.
TEST_F(ParticleFileTest, AFileAskingForTooManyParticlesLoadsNone)
{
    // The crowd case closes the table that Load() opened, fills it in a loop and opens a dummy
    // table to match the brace that Load() appends. Its 20000 emitters name no quota and are still
    // refused, so emitters themselves use up budget. The heavy case asks for 300000 particles and
    // is refused; the large one asks for 198000 and loads.
    const struct
    {
        const char* table;
        std::string emitters;
        int loaded;
    } cases[] = {
        {"heavy",
         Emitter("ParticlesQuota = 100000") + Emitter("ParticlesQuota = 100000") +
             Emitter("ParticlesQuota = 100000"),
         0},
        {"crowd", "}\nfor i = 1, 20000 do crowd[i] = { Sprite = { Image = 'dot.png' } } end\ndummy = {", 0},
        {"large", Emitter("ParticlesQuota = 99000") + Emitter("ParticlesQuota = 99000"), 2},
    };
    for (const auto& c : cases)
    {
        // Taken before the load, to show that a refused file leaves no sprite behind.
        const std::size_t sprites = SpriteManager::GetSingleton()->GetCount();
        ::testing::internal::CaptureStderr();
        ParticleSystem* system = Load(c.table, c.emitters);
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(system->GetCount(), c.loaded) << c.table;
        if (c.loaded == 0)
        {
            EXPECT_EQ(told, std::string(c.table) + ".particle: " + c.table + " asks for more than " +
                                std::to_string(ParticleSystem::kParticleBudget) + " particles; not loaded\n");
            EXPECT_EQ(SpriteManager::GetSingleton()->GetCount(), sprites) << c.table;
        }
        else
        {
            EXPECT_EQ(told, "") << c.table;
        }
    }
    EXPECT_TRUE(testplatform::Reports().empty());
}

// The calls treat a bad index differently: IsAlive() quietly answers false,
// GetBaseParticleSystem() reports and returns null, SetPos() does nothing. The check for an empty
// list in between ties the single report to the getter.
TEST_F(ParticleFileTest, EmitterIndexPastTheEnd)
{
    ParticleSystem* system = Load("two", Emitter("Loop = 1") + Emitter("Loop = 1"));
    EXPECT_TRUE(system->IsAlive(1));
    EXPECT_FALSE(system->IsAlive(2));
    EXPECT_TRUE(testplatform::Reports().empty());
    EXPECT_EQ(system->GetBaseParticleSystem(2), nullptr);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("index>size (ParticleSystem::GetBaseParticleSystem)"),
              std::string::npos);
    // Positions past the end are ignored.
    system->SetPos(5, Vector2(1, 1));
    EXPECT_FLOAT_EQ(system->GetBaseParticleSystem(1)->GetPos().x, 0.0f);
}

TEST_F(ParticleFileTest, ManagerOwnsTemplatesAndAddedSystemsUntilItGoes)
{
    const std::size_t spritesBefore = mSprites->GetCount();
    Load("a", Emitter("") + Emitter(""));
    // Not deleted here, because AddParticleSystem() hands it over to the manager.
    ParticleSystem* added = new ParticleSystem();
    added->AddBaseParticleSystem("dot.png");
    mParticles->AddParticleSystem(added);
    EXPECT_EQ(mParticles->GetCount(), 2u);
    // Two emitters from the file and one added by hand, each holding one animation.
    EXPECT_EQ(mSprites->GetCount(), spritesBefore + 3);
    EXPECT_EQ(ParticleManager::GetSingleton(), mParticles.get());
    mParticles.reset();
    // Every emitter gave its animation back.
    EXPECT_EQ(mSprites->GetCount(), spritesBefore);
    // Read directly because GetSingleton() files a report when the pointer is null, which would
    // break the check for an empty list that follows.
    EXPECT_EQ(ParticleManager::mSingleton, nullptr);
    EXPECT_TRUE(testplatform::Reports().empty());
    EXPECT_EQ(ParticleManager::GetSingleton(), nullptr);
    ASSERT_EQ(testplatform::Reports().size(), 1u);
    EXPECT_NE(testplatform::Reports()[0].text.find("ParticleManager::mSingleton==NULL"), std::string::npos);
}

} // namespace
