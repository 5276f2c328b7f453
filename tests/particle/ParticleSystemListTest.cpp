/*
 * Runs copies of one short particle burst in a list and checks when they are updated, drawn,
 * removed and deleted. A test fills the list, moves a stepped clock with Frame() and calls
 * Update(), which takes no time argument and goes by the timer's frame delta. Update() drops
 * systems that were dead when it began, so one that dies during the call stays until the next.
 * Comparing sprite counts shows whether removed systems gave their animations back.
 */
#include "Particle/ParticleSystemList.h"
#include "App/TimerManager.h"
#include "ParticleFixture.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using particletest::ParticleFixture;

// A game effect that derives from the particle system and is owned through it.
class CountedSystem : public ParticleSystem
{
public:
    explicit CountedSystem(int& deaths) : mDeaths(deaths) {}
    // The override compiles only while the base destructor is virtual, and the count shows that a
    // delete through the base gets here.
    ~CountedSystem() override { ++mDeaths; }

private:
    int& mDeaths;
};

class ParticleSystemListTest : public ParticleFixture
{
protected:
    void SetUp() override
    {
        ParticleFixture::SetUp();
        // The clock goes back before the timer is made, so that the first frame measures only what
        // the test adds.
        testplatform::ResetClock();
        mTimer = std::make_unique<TimerManager>();
        // One short burst: 0.2 s of emission, particles of 0.3 s.
        mBurst =
            Load("burst", Emitter("ParticlesQuota = 8, PerSecond = 20, PartSysLifeTime = 2, LifeTime = 30"));
        // Counted after the load, so the template's own sprite is included.
        mSpritesAtStart = mSprites->GetCount();
    }

    void TearDown() override
    {
        mTimer.reset();
        ParticleFixture::TearDown();
    }

    // One frame of dt seconds on the stepped clock.
    void Frame(double dt)
    {
        testplatform::AdvanceSeconds(dt);
        mTimer->Update();
    }

    std::unique_ptr<TimerManager> mTimer;
    // Belongs to the particle manager; valid only while mParticles exists.
    ParticleSystem* mBurst = nullptr;
    std::size_t mSpritesAtStart = 0;
};

TEST_F(ParticleSystemListTest, BurstRunsUntilItEndsAndLeavesAtTheNextUpdate)
{
    ParticleSystemList list;
    list.AddCopy(*mBurst);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(mSprites->GetCount(), mSpritesAtStart + 1);

    int frames = 0;
    while (!list.IsEmpty() && frames < 100)
    {
        Frame(0.1);
        list.Update();
        ++frames;
    }
    // 0.2 s of emission, the last particle out after 0.3 s of life, then one update to be removed.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 8);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(mSprites->GetCount(), mSpritesAtStart);
    // The template itself is untouched.
    EXPECT_TRUE(mBurst->IsAlive());
    EXPECT_EQ(mBurst->GetBaseParticleSystem(0)->GetLiveCount(), 0u);
}

TEST_F(ParticleSystemListTest, ASystemThatDiesDuringItsUpdateGoesAtTheNextCall)
{
    ParticleSystemList list;
    list.AddCopy(*mBurst);
    ParticleSystem* copy = *list.begin();
    // Dead before the update begins, so that call removes the copy and this pointer must not be
    // used afterwards.
    copy->SetActive(false);
    Frame(0.1);
    list.Update();
    EXPECT_TRUE(list.IsEmpty());

    list.AddCopy(*mBurst);
    (*list.begin())->GetBaseParticleSystem(0)->SetPartSysLifeTime(0);
    // This copy is alive when the update begins and ends inside it, so it stays listed for one
    // more call but draws nothing.
    Frame(0.1);
    list.Update();
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE((*list.begin())->IsAlive());
    EXPECT_TRUE(DrawInPass([&] { list.Draw(); }).empty());
    Frame(0.1);
    list.Update();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ParticleSystemListTest, DrawsInInsertionOrder)
{
    ParticleSystemList list;
    mBurst->GetBaseParticleSystem(0)->SetColourList(Colour(1, 0, 0, 1), 0, 0);
    list.AddCopy(*mBurst);
    // Recolouring the template must not reach the copy already in the list.
    mBurst->GetBaseParticleSystem(0)->SetColourList(Colour(0, 0, 1, 1), 0, 0);
    list.AddCopy(*mBurst);
    Frame(0.1);
    list.Update();
    const std::vector<Vertex> drawn = DrawInPass([&] { list.Draw(); });
    // Two copies, two particles each after 0.1 s at 20 per second, four vertices apiece: 2 * 2 * 4
    // = 16.
    ASSERT_EQ(drawn.size(), 16u);
    EXPECT_EQ(drawn.front().colour, 0xFFFF0000u);
    EXPECT_EQ(drawn.back().colour, 0xFF0000FFu);
}

TEST_F(ParticleSystemListTest, OwnsDerivedSystemsAndDeletesThemThroughTheBase)
{
    // Lives outside the block because the list's destructor still causes a write to it.
    int deaths = 0;
    {
        ParticleSystemList list;
        for (int i = 0; i < 3; ++i)
        {
            CountedSystem* flyer = new CountedSystem(deaths);
            flyer->CopyFrom(*mBurst);
            list.Add(flyer);
        }
        EXPECT_EQ(list.GetCount(), 3);

        // An owner that runs its copies itself walks the list and takes one out.
        auto it = list.begin();
        ++it;
        it = list.Remove(it);
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(list.GetCount(), 2);
        // Remove() returns the element after the removed one, here the third flyer.
        ASSERT_NE(it, list.end());
        EXPECT_EQ(list.Remove(list.end()), list.end());

        list.Clear();
        EXPECT_EQ(deaths, 3);
        // Left in the list so that the fourth death has to come from the list's destructor.
        list.Add(new CountedSystem(deaths));
    }
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(mSprites->GetCount(), mSpritesAtStart);

    int owned = 0;
    mParticles->AddParticleSystem(new CountedSystem(owned));
    mParticles.reset();
    EXPECT_EQ(owned, 1);
}

TEST_F(ParticleSystemListTest, UpdateUsesTheFrameDelta)
{
    ParticleSystemList list;
    list.AddCopy(*mBurst);
    Frame(0.05);
    list.Update();
    EXPECT_FLOAT_EQ((*list.begin())->GetTime(), 0.05f);
    Frame(0.1);
    list.Update();
    EXPECT_FLOAT_EQ((*list.begin())->GetTime(), 0.15f);
}

} // namespace
