/*
 * Scans free text for dotted number groups, keeps the last one with two or more parts and packs
 * its first four into 64 bits, so that versions compare as plain integers.
 */
#include "DriverVersion.h"

#include <cctype>
#include <vector>

namespace platform
{

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

unsigned Clamp16(unsigned long long value)
{
    return value > 0xFFFFu ? 0xFFFFu : static_cast<unsigned>(value);
}

} // namespace

std::uint64_t PackDriverVersion(unsigned product, unsigned version, unsigned subVersion, unsigned build)
{
    return (static_cast<std::uint64_t>(Clamp16(product)) << 48) |
           (static_cast<std::uint64_t>(Clamp16(version)) << 32) |
           (static_cast<std::uint64_t>(Clamp16(subVersion)) << 16) | Clamp16(build);
}

std::uint64_t ParseDriverVersion(const std::string& text)
{
    std::vector<unsigned> best;
    std::size_t i = 0;
    while (i < text.size())
    {
        // A group starts at a digit that does not continue a word ("deb12u1" is no version).
        if (!IsDigit(text[i]) ||
            (i > 0 && (IsDigit(text[i - 1]) || std::isalpha(static_cast<unsigned char>(text[i - 1])))))
        {
            ++i;
            continue;
        }
        std::vector<unsigned> group;
        for (;;)
        {
            unsigned long long value = 0;
            while (i < text.size() && IsDigit(text[i]))
            {
                // Further digits are dropped once the value passes 0xFFFFF, so a long run cannot
                // overflow; by then it is above 0xFFFF and clamps to 65535 anyway.
                if (value <= 0xFFFFFu)
                    value = value * 10u + static_cast<unsigned>(text[i] - '0');
                ++i;
            }
            group.push_back(Clamp16(value));
            if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1]))
                ++i;
            else
                break;
        }
        // A lone number is no version and leaves the earlier group in place.
        if (group.size() >= 2)
            best = group;
    }
    best.resize(4, 0u);
    return PackDriverVersion(best[0], best[1], best[2], best[3]);
}

} // namespace platform
