#pragma once
// The tutorial hints of the play screen: which window of "gamehints.gui" opens at which
// location, level and hint step, and how a move advances the step of a two-part hint.

#include <cstdint>

class Hints
{
public:
    struct Row
    {
        std::uint8_t location;
        std::int32_t level;
        std::int32_t step;
        const char* window;
        // Opens only while the tips option is on.
        bool tips;
    };

    // The row for the location (1 to 5), the 0-based level index and the hint step; null when
    // no hint belongs there.
    static const Row* Find(int location, std::int32_t level, std::int32_t step);

    // A group was removed: moves a two-part hint on to its second window. True when the step
    // changed, with the hint timer to start from in timer.
    static bool AdvanceStep(int location, std::int32_t level, std::int32_t& step, float& timer);

    // Every hint window of "gamehints.gui", in the order they are read.
    static constexpr int kWindowCount = 16;
    static const char* const kWindows[kWindowCount];
};
