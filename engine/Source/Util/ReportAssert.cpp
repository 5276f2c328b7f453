/*
 * Puts the report text together, stores it and asks the user whether to go on. The text uses plain
 * line feeds, which suit the box as they are; WriteAssertFile turns them into CR LF for the file.
 */
#include "Util/ReportAssert.h"
#include "Util/StringUtil.h"

#include <cstdio>

std::string BuildReportText(const std::string& module, const std::string& description, const char* file,
                            int line)
{
    std::string text;
    text += "DLL Name:\n  ";
    text += module;
    text += "\n\nDeSrciption:\n  ";
    text += description;
    text += "\n\nFile:\n  ";
    text += file ? file : "";
    text += "\n\nLine:\n  ";
    text += IntToString(line);
    return text;
}

namespace
{

// "Assert.txt" is a text file in the Windows sense: every line feed is stored as CR LF.
void WriteAssertFile(const std::string& text)
{
    // Opened in binary mode, so the runtime adds no second CR to the ones written below. The mode
    // also empties the file: it holds the latest report alone.
    std::FILE* file = std::fopen("Assert.txt", "wb");
    if (!file)
        return;
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text)
    {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    out += "\r\n";
    std::fwrite(out.data(), 1, out.size(), file);
    std::fflush(file);
    std::fclose(file);
}

} // namespace

int ReportAssert(const std::string& module, const std::string& description, const char* file, int line)
{
    const std::string text = BuildReportText(module, description, file, line);
    // Stored before the box appears, because Cancel ends the process there.
    WriteAssertFile(text);
    if (platform::ShowFailureBox(text.c_str(), "ERROR NOTIFICATION...") == platform::ReportAnswer::Cancel)
        platform::EndProcessNow(-1);
    return 1;
}
