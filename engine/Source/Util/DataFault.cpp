/*
 * Builds the whole line before a single write, so the file name and the fault text reach standard
 * error together.
 */
#include "Util/DataFault.h"

#include <cstdio>

void DataFault(const std::string& file, const std::string& what)
{
    std::string line = file + ": " + what;
    // One line, whatever the text holds.
    for (char& c : line)
    {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
