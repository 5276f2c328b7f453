#include "Statistics.h"

#include "GameGlobals.h"

#include <cmath>
#include <cstdio>

std::int32_t Statistics::TimeLeftPercent(float clockAngle, float clockSpeed, float clockStart,
                                         float levelTime)
{
    // Without a clock speed or a level time there is no share to give: nothing is left.
    if (clockSpeed == 0.0f || levelTime == 0.0f)
        return 1;
    const float left = std::fabs(clockAngle - g_halfPi) / clockSpeed;
    return static_cast<std::int32_t>(left * clockStart / levelTime + 1.0f);
}

std::int32_t Statistics::Medal(std::int32_t percent)
{
    if (percent < 10)
        return 1;
    if (percent < 30)
        return 2;
    if (percent < 50)
        return 3;
    if (percent < 70)
        return 4;
    return 5;
}

std::string Statistics::PercentText(std::int32_t percent)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%i%%", static_cast<int>(percent));
    return text;
}

std::string Statistics::TimeText(float seconds)
{
    const long whole = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d", static_cast<int>((whole / 60) % 60),
                  static_cast<int>(whole % 60));
    return text;
}
