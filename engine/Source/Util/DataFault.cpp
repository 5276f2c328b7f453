#include "Util/DataFault.h"

#include <cstdio>

void DataFault(const std::string& file, const std::string& what)
{
    const std::string line = file + ": " + what + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
