#pragma once
// The frame clock on the high-resolution counter: the delta between the last two updates and
// the time since the clock was last started.

#include "PlatformTime.h"
#include "Util/Singleton.h"

#include <atomic>
#include <cstdint>

class TimerManager : public Singleton<TimerManager>
{
public:
    // Starts the clock. Construct and destroy on the same (main) thread.
    TimerManager();
    ~TimerManager();

    static TimerManager* GetSingleton() { return CheckedSingleton("TimerManager"); }

    // Restarts the clock at 0: delta and time read 0 until the next update.
    void Reset();
    // Once per frame: delta (never negative, no upper limit) and total time.
    void Update();

    // Seconds between the last two updates; safe to read from another thread.
    float GetDelta() const { return mDelta.load(std::memory_order_relaxed); }
    // Seconds from the last start of the clock to the last update.
    float GetTime() const { return mTotal; }

private:
    platform::AffinityMask mSavedAffinity = 0;
    std::int64_t mStart = 0;
    std::int64_t mFrequency = 1;
    std::int64_t mLast = 0;
    // The sound stream thread reads the delta while the main thread writes it.
    std::atomic<float> mDelta{0.0f};
    float mTotal = 0.0f;
};
