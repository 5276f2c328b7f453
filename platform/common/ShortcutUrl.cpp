/*
 * Extracts the address from an Internet shortcut file and returns it only when it is a plain http
 * or https address. ReadShortcutUrl loads the file up to a size cap and walks its lines, tracking
 * which section it is in. The value of the first url key in the right section goes through
 * IsWebAddress, and every failure gives an empty string.
 */
#include "PlatformShell.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace platform
{

namespace
{

// A shortcut is a few lines; anything larger is not one.
constexpr std::streamsize kMaxShortcutBytes = 64 * 1024;
constexpr std::size_t kMaxUrlLength = 2048;

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text)
{
    // The carriage return is included because the file is read in binary and getline leaves it on
    // the line.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool IsWebAddress(const std::string& url)
{
    if (url.size() > kMaxUrlLength)
        return false;
    const std::string lower = Lower(url);
    std::size_t hostStart = 0;
    if (lower.compare(0, 7, "http://") == 0)
        hostStart = 7;
    else if (lower.compare(0, 8, "https://") == 0)
        hostStart = 8;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/')
        return false;
    for (char c : url)
    {
        const auto byte = static_cast<unsigned char>(c);
        // Only printable ASCII passes, so spaces, control characters and raw UTF-8 bytes are
        // refused.
        if (byte <= 0x20 || byte >= 0x7F)
            return false;
    }
    return true;
}

} // namespace

std::string ReadShortcutUrl(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "";
    std::string bytes(static_cast<std::size_t>(kMaxShortcutBytes) + 1, '\0');
    // Asks for one byte beyond the cap: a file of 65536 bytes passes, and a longer one shows
    // itself by filling the extra byte.
    file.read(&bytes[0], kMaxShortcutBytes + 1);
    const std::streamsize got = file.gcount();
    if (got > kMaxShortcutBytes)
        return "";
    bytes.resize(static_cast<std::size_t>(got));

    std::istringstream lines(bytes);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line))
    {
        line = Trim(line);
        if (!line.empty() && line.front() == '[')
        {
            inSection = Lower(line) == "[internetshortcut]";
            continue;
        }
        if (!inSection)
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || Lower(Trim(line.substr(0, equals))) != "url")
            continue;
        const std::string url = Trim(line.substr(equals + 1));
        // The first url key decides; a later one is not tried when this one is refused.
        return IsWebAddress(url) ? url : "";
    }
    return "";
}

} // namespace platform
