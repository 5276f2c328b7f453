#include "App/TimerManager.h"

TimerManager::TimerManager()
{
    // Keeps the main thread on the first processor where counters differ between processors;
    // the platform decides whether that is needed (see SetThreadAffinityMask).
    mSavedAffinity = platform::SetThreadAffinityMask(1);
    Reset();
}

TimerManager::~TimerManager()
{
    platform::SetThreadAffinityMask(mSavedAffinity);
}

void TimerManager::Reset()
{
    mFrequency = platform::QueryPerformanceFrequency();
    if (mFrequency <= 0)
        mFrequency = 1;
    mStart = platform::QueryPerformanceCounter();
    mLast = mStart;
    mDelta.store(0.0f, std::memory_order_relaxed);
    mTotal = 0.0f;
}

void TimerManager::Update()
{
    const std::int64_t now = platform::QueryPerformanceCounter();
    float delta = static_cast<float>(static_cast<double>(now - mLast) / static_cast<double>(mFrequency));
    if (delta < 0.0f)
        delta = 0.0f;
    mDelta.store(delta, std::memory_order_relaxed);
    mLast = now;
    const std::int64_t now2 = platform::QueryPerformanceCounter();
    mTotal = static_cast<float>(static_cast<double>(now2 - mStart) / static_cast<double>(mFrequency));
}
