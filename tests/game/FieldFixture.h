#pragma once
// Recording stand-ins for what the play field drives (panel, sounds, effects, frame input) and
// a fixture that loads a field from the notation.

#include "CellEffect.h"
#include "EffectLauncher.h"
#include "FieldNotation.h"
#include "FieldSounds.h"
#include "Figure.h"
#include "FigureState.h"
#include "FrameInput.h"
#include "GameGlobals.h"
#include "Level.h"
#include "LevelFileBuilder.h"
#include "LevelPanel.h"
#include "PlayField.h"

#include "PlatformRandom.h"
#include "TestPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class RecordingPanel : public LevelPanel
{
public:
    // The sum and the single awards are kept side by side: awards of 30 and 50 leave score at 80
    // and scores at {30, 50}.
    std::int32_t score = 0;
    std::vector<std::int32_t> scores;
    std::vector<float> timeAdded;
    bool clockRunning = false;
    // Unlike the fields set by the calls below, this is an answer handed to the caller; SetTime
    // does not change it.
    float clockAngle = -1.5f;
    float timeElapsed = -1.0f;
    float timeTotal = -1.0f;
    std::int32_t capsuleMax = -1;
    int capsuleRestarts = 0;
    // The -1 here, as in capsuleMax and the two times, tells "never set" from a real zero.
    std::int32_t levelScore = -1;

    void AddScore(std::int32_t points) override
    {
        score += points;
        scores.push_back(points);
    }
    void AddTime(float seconds) override { timeAdded.push_back(seconds); }
    void SetClockRunning(bool running) override { clockRunning = running; }
    float GetClockAngle() const override { return clockAngle; }
    void SetTime(float elapsed, float total) override
    {
        timeElapsed = elapsed;
        timeTotal = total;
    }
    void SetCapsuleMax(std::int32_t goal) override { capsuleMax = goal; }
    void RestartCapsuleEffect() override { ++capsuleRestarts; }
    void SetLevelScore(std::int32_t value) override { levelScore = value; }
    Vector2 capsuleTarget = Vector2(770.0f, 120.0f);
    std::int32_t capsules = 0;
    int capsuleFlashes = 0;
    // Set by the test alone: AddCapsule raises capsules but never makes the counter full, not even
    // at capsuleMax.
    bool capsuleFull = false;
    Vector2 GetCapsuleTarget() const override { return capsuleTarget; }
    void AddCapsule() override { ++capsules; }
    void FlashCapsule() override { ++capsuleFlashes; }
    bool IsCapsuleFull() override { return capsuleFull; }
};

class RecordingSounds : public FieldSounds
{
public:
    std::vector<std::string> played;
    // Kept apart from played, as is playedDirect, so a test can tell which way a sound was
    // requested. The request is noted even if the real player would have skipped it.
    std::vector<std::string> playedIfFree;
    int destroyItem = 0;

    void Play(const char* name) override { played.push_back(name); }
    void PlayIfFree(const char* name) override { playedIfFree.push_back(name); }
    void PlayDestroyItem() override { ++destroyItem; }
    std::vector<std::string> playedDirect;
    int updates = 0;
    void PlayDirect(const char* name) override { playedDirect.push_back(name); }
    void Update() override { ++updates; }
    // Looks only at sounds requested through Play; those from PlayIfFree and PlayDirect do not
    // count.
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& s : played)
            n += s == name ? 1 : 0;
        return n;
    }
};

// Counts its own deletion, so a test sees who deleted a cell's effect.
class CountedEffect : public CellEffect
{
public:
    explicit CountedEffect(int* deleted) : mDeleted(deleted) {}
    ~CountedEffect() override { ++*mDeleted; }
    void SetPos(const Vector2&) override {}
    void Update(float) override {}
    void Draw() override {}
    bool IsAlive() const override { return true; }
    bool IsEmitterAlive(int) const override { return true; }

private:
    int* mDeleted;
};

// Flights and beams end here as records: none of them arrives later, so the launcher itself adds
// no capsule or time to the panel and strikes no cell.
class RecordingLauncher : public EffectLauncher
{
public:
    struct BurstRecord
    {
        std::string name;
        Vector2 point;
        BurstLayer layer;
    };
    struct BeamRecord
    {
        Vector2 start;
        Vector2 end;
        std::int32_t bendX, bendY, column, row;
        float speed;
    };
    int clears = 0;
    int draws = 0;
    std::vector<BurstRecord> bursts;
    std::vector<std::pair<Vector2, std::uint8_t>> figureBursts;
    std::vector<Vector2> capsuleFlights;
    std::vector<std::pair<Vector2, std::uint8_t>> timeFlights;
    std::vector<BeamRecord> beams;
    int goalEffectsMade = 0;
    int goalEffectsDeleted = 0;

    void Clear() override { ++clears; }
    void Draw() override { ++draws; }
    void Burst(const char* name, const Vector2& point, BurstLayer layer) override
    {
        bursts.push_back({name, point, layer});
    }
    void BurstFigure(const Vector2& point, std::uint8_t kind) override
    {
        figureBursts.push_back({point, kind});
    }
    void LaunchToCapsule(const Vector2& point) override { capsuleFlights.push_back(point); }
    void LaunchTimeBonus(const Vector2& point, const Figure& cell) override
    {
        // Only the kind is copied, so later changes to the cell leave the record as it was.
        timeFlights.push_back({point, cell.mKind});
    }
    void AddLightning(const Vector2& start, const Vector2& end, std::int32_t bendX, std::int32_t bendY,
                      std::int32_t column, std::int32_t row, float speed) override
    {
        beams.push_back({start, end, bendX, bendY, column, row, speed});
    }
    CellEffect* MakeGoalEffect() override
    {
        ++goalEffectsMade;
        // Each effect is a new object that the launcher does not keep. goalEffectsMade minus
        // goalEffectsDeleted gives the number still alive.
        return new CountedEffect(&goalEffectsDeleted);
    }
    // Adds up the bursts of that name over all layers; those from BurstFigure carry no name and
    // are not included.
    int CountBursts(const std::string& name) const
    {
        int n = 0;
        for (const BurstRecord& b : bursts)
            n += b.name == name ? 1 : 0;
        return n;
    }
};

// Nothing advances by itself: time stands still until a test moves it, and clicked stays true for
// every update until it is set back.
class ScriptedInput : public FrameInput
{
public:
    float dt = 1.0f / 60.0f;
    float time = 0.0f;
    Vector2 pointer;
    bool clicked = false;

    float GetDelta() const override { return dt; }
    float GetTime() const override { return time; }
    Vector2 GetMousePos() const override { return pointer; }
    bool MouseClicked() const override { return clicked; }
};

class FieldTest : public ::testing::Test
{
protected:
    PlayField field;
    RecordingPanel panel;
    RecordingSounds sounds;
    RecordingLauncher launcher;
    ScriptedInput input;
    Level level;

    void SetUp() override
    {
        // These globals outlive a single test, so each one starts by setting them again; otherwise
        // a value changed by one test would leak into the next.
        g_location = 1;
        g_level = 0;
        g_noRefill = 0;
        g_tipsEnabled = 0;
        g_warningShown = 0;
        g_expertMode = 0;
        g_fieldOrigin = Vector2(22.0f, 70.0f);
        testplatform::ClearReports();
        field.Init(&panel);
        field.GetEffects().SetLauncher(&launcher);
        field.SetSounds(&sounds);
        field.SetInput(&input);
        field.SetActive(true);
        // Start fully shown: at a lower fade, such as 0.5, the field's effects pause their
        // flights.
        field.mFade = 1.0f;
    }

    // Loads the bytes, runs one gravity step during the fly-in (nothing can fall yet, but a
    // level without refill empties its feeders), puts every cell at rest as after the fly-in
    // and forgets what the load reported to the stand-ins.
    void LoadBytes(const std::string& bytes, unsigned int seed = 1)
    {
        level.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &field, seed);
        // This step length stays in force after the load, so a test that needs another one must
        // set dt afterwards.
        input.dt = 1.0f / 60.0f;
        field.UpdateGravity();
        field.GetFigures().SetMode(0);
        EndFrame();
        ForgetRecords();
    }

    // A field in the notation, in a level without refill unless refill is set.
    void LoadField(const std::vector<std::string>& rows, bool refill = false)
    {
        LevelFileBuilder builder;
        builder.Field(rows);
        if (!refill)
            builder.NoRefill(1);
        LoadBytes(builder.Bytes());
    }

    // Clears only the lists and sums named here. Others, such as playedIfFree, capsules,
    // capsuleRestarts and goalEffectsMade, keep what the load added, so compare them with a value
    // taken beforehand.
    void ForgetRecords()
    {
        panel.scores.clear();
        panel.score = 0;
        panel.timeAdded.clear();
        sounds.played.clear();
        sounds.destroyItem = 0;
        launcher.bursts.clear();
        launcher.figureBursts.clear();
        launcher.capsuleFlights.clear();
        launcher.timeFlights.clear();
        launcher.beams.clear();
    }

    // Takes field coordinates from zero; the grid's own indices are one higher, so field cell (0,
    // 0) is grid cell (1, 1). The reference is to the live cell, so tests can also change it.
    Figure& Cell(int column, int row) { return *field.GetFigures().CellAt(column + 1, row + 1); }

    // The finished glide of every moved figure (the figure motion runs it in the game).
    void Settle()
    {
        for (auto& column : field.GetFigures().mCells)
            for (Figure& cell : column)
                cell.mOffset = Vector2();
    }

    // Gravity steps, each followed by a settled glide, until nothing moves any more.
    void Fall(int maxSteps = 100)
    {
        input.dt = 1.0f / 60.0f;
        for (int i = 0; i < maxSteps; ++i)
        {
            field.UpdateGravity();
            bool moving = false;
            // Any offset left after the step counts as movement, which is why Settle must run
            // between steps: an old offset would keep the loop going. If maxSteps runs out first,
            // the loop ends without reporting it.
            for (auto& column : field.GetFigures().mCells)
                for (Figure& cell : column)
                    moving = moving || cell.mOffset != Vector2();
            if (!moving)
                return;
            Settle();
        }
    }

    // One frame with the pointer on the middle of field cell (column, row), clicked.
    void ClickCell(int column, int row)
    {
        // Uses the origin set in SetUp and cells of 36 pixels: cell (2, 1) gives x = 22 + 72 + 18
        // = 112 and y = 70 + 36 + 18 = 124.
        input.pointer = Vector2(22.0f + column * 36.0f + 18.0f, 70.0f + row * 36.0f + 18.0f);
        input.clicked = true;
        field.Update();
        // Released at once so that the next update is no second click. The pointer stays on the
        // cell, and the hit flags stay set for the test to read, as EndFrame is not called.
        input.clicked = false;
    }

    // Clears the hit flags as the drawing does at the end of each frame.
    void EndFrame()
    {
        for (auto& column : field.GetFigures().mCells)
            for (Figure& cell : column)
                cell.mDying = 0;
    }

    // The result has the form JoinRows gives, so it can be compared directly with rows written as
    // for LoadField.
    std::string Text(int columns, int rows) { return FieldToText(field, columns, rows); }
};
