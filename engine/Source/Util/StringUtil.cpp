#include "Util/StringUtil.h"

std::string IntToString(std::int32_t value)
{
    // to_string works on the value as it is, so the smallest value needs no negation.
    return std::to_string(value);
}

std::string UIntToString(std::uint32_t value)
{
    return std::to_string(value);
}

void StringToLower(std::string& text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}
