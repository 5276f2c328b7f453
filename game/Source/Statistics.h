#pragma once
// The figures of a won level's statistics window: the share of time left, the medal it earns
// and the texts of its lines.

#include <cstdint>
#include <string>

class Statistics
{
public:
    // The time left in per cent of the level's time, plus one, truncated: the seconds left are
    // counted at the normal clock speed, also when the clock runs faster.
    static std::int32_t TimeLeftPercent(float clockAngle, float clockSpeed, float clockStart,
                                        float levelTime);
    // 1 below 10 %, 2 below 30, 3 below 50, 4 below 70, else 5.
    static std::int32_t Medal(std::int32_t percent);
    // "81%".
    static std::string PercentText(std::int32_t percent);
    // "mm:ss" of the whole seconds, the minutes modulo 60.
    static std::string TimeText(float seconds);
};
