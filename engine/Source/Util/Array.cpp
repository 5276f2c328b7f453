#include "Util/Array.h"

#include <cstdio>

void AppendArrayLog(const std::string& line)
{
    std::FILE* file = std::fopen("Array.log", "ab");
    if (!file)
        return;
    // A text file in the Windows sense, like the other logs of the working folder.
    const std::string text = line + "\r\n";
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}
