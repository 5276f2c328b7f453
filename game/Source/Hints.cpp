#include "Hints.h"

#include <cstring>

namespace
{

const Hints::Row kRows[] = {
    {1, 0, 0, "Level01", true},
    {1, 0, 2, "Level01_1", true},
    {1, 0, 4, "Level01_2", true},
    {1, 1, 0, "Level02", true},
    {1, 1, 2, "Level02_1", true},
    {1, 2, 0, "Level03", true},
    {1, 2, 2, "Level03_1", true},
    {1, 3, 0, "Level04", true},
    {1, 7, 0, "Level08", true},
    {1, 8, 0, "Level09", true},
    {1, 10, 0, "Level011", true},
    {1, 10, 2, "Level011_1", true},
    {2, 2, 0, "Level13", true},
    {2, 6, 0, "Level17", true},
    {2, 10, 0, "Level111", true},
    // The restart button's hint, at the levels that show the button.
    {1, 4, 0, "Level05", false},
    {1, 9, 0, "Level05", false},
    {2, 4, 0, "Level05", false},
    {2, 9, 0, "Level05", false},
    {3, 3, 0, "Level05", false},
    {3, 7, 0, "Level05", false},
    {4, 3, 0, "Level05", false},
    {5, 3, 0, "Level05", false},
};

struct Advance
{
    std::int32_t level;
    std::int32_t from;
    float timer;
};

// Location 1 only; each moves the step from 'from' to 'from' + 1.
const Advance kAdvances[] = {{0, 1, 0.0f}, {0, 3, 0.0f}, {1, 1, 0.0f}, {2, 1, 0.0f}, {10, 1, -10.0f}};

} // namespace

const char* const Hints::kWindows[Hints::kWindowCount] = {
    "Level01", "Level01_1", "Level01_2", "Level02",  "Level02_1",  "Level03", "Level03_1", "Level04",
    "Level05", "Level08",   "Level09",   "Level011", "Level011_1", "Level13", "Level17",   "Level111"};

const Hints::Row* Hints::Find(int location, std::int32_t level, std::int32_t step)
{
    for (const Row& row : kRows)
        if (row.location == location && row.level == level && row.step == step)
            return &row;
    return nullptr;
}

bool Hints::AdvanceStep(int location, std::int32_t level, std::int32_t& step, float& timer)
{
    if (location != 1)
        return false;
    for (const Advance& a : kAdvances)
        if (a.level == level && a.from == step)
        {
            step = a.from + 1;
            timer = a.timer;
            return true;
        }
    return false;
}
