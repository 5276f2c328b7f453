#include "File/FileSysLocal.h"

#include "Util/EngineLog.h"
#include "Util/ReportAssert.h"
#include "Util/StringUtil.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{

bool IsRegularFile(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The entries of folder whose names equal name ignoring case, in name order so that the
// choice does not depend on the order of the listing.
std::vector<fs::path> FindIgnoringCase(const fs::path& folder, const std::string& name)
{
    std::string wanted = name;
    StringToLower(wanted);
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
    {
        std::string entry = it->path().filename().string();
        std::string lowered = entry;
        StringToLower(lowered);
        if (lowered == wanted)
            names.push_back(entry);
    }
    std::sort(names.begin(), names.end());
    std::vector<fs::path> found;
    for (const std::string& entry : names)
        found.push_back(folder / entry);
    return found;
}

// A regular file whose path equals parts [first, last) under base ignoring case; empty when
// there is none. Every spelling of a folder is tried, since "media" and "Media" may both exist.
fs::path ResolveCase(const fs::path& base, fs::path::const_iterator first, fs::path::const_iterator last)
{
    if (first == last)
        return IsRegularFile(base) ? base : fs::path();
    const std::string name = first->string();
    const auto next = std::next(first);
    if (name.empty() || name == "." || name == "..")
        return ResolveCase(base / *first, next, last);
    for (const fs::path& candidate : FindIgnoringCase(base, name))
    {
        fs::path found = ResolveCase(candidate, next, last);
        if (!found.empty())
            return found;
    }
    return {};
}

fs::path ResolveCase(const fs::path& path)
{
    const fs::path relative = path.relative_path();
    return ResolveCase(path.root_path(), relative.begin(), relative.end());
}

} // namespace

const std::string& FileSysLocal::GetName() const
{
    static const std::string name = "FileSysLocal";
    return name;
}

bool FileSysLocal::ReadFile(const std::string& path, FileData& out, const std::string& mode)
{
    // Only regular files: a folder opens on this platform, and a device or a pipe has no size.
    fs::path file = path;
    if (!IsRegularFile(file))
    {
        file = ResolveCase(file);
        if (file.empty())
            return false;
    }

    std::FILE* handle = std::fopen(file.string().c_str(), mode.c_str());
    if (handle == nullptr)
        return false;

    long size = -1;
    if (std::fseek(handle, 0, SEEK_END) == 0)
        size = std::ftell(handle);
    // The size field and the terminating byte must fit in 32 bits.
    if (size < 0 || static_cast<unsigned long>(size) >= std::numeric_limits<unsigned int>::max() ||
        std::fseek(handle, 0, SEEK_SET) != 0)
    {
        std::fclose(handle);
        EngineLog("File not readable: " + path);
        return false;
    }
    if (size == 0)
        REPORT_ENGINE("Problem getting file size: " + path);

    FileData data;
    data.Allocate(static_cast<unsigned int>(size), nullptr);
    const std::size_t got =
        size == 0 ? 0 : std::fread(data.GetData(), 1, static_cast<std::size_t>(size), handle);
    std::fclose(handle);
    if (got != static_cast<std::size_t>(size))
    {
        EngineLog("File not readable: " + path);
        return false;
    }
    out = std::move(data);
    return true;
}

void FileSysLocal::DirGetFiles(const std::string& folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
    {
        REPORT_ENGINE("Cannot open requested directory: " + folder + " (FileSysLocal::DirGetFiles)");
        return;
    }
    // The listing never holds "." and "..", so every entry is a real one.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
    {
        std::error_code typeError;
        if (it->is_directory(typeError))
            continue;
        std::string name = it->path().filename().string();
        StringToLower(name);
        mNames.emplace(name, folder);
    }
}

std::string FileSysLocal::GetFilePath(const std::string& name) const
{
    const auto found = mNames.find(name);
    if (found == mNames.end())
    {
        EngineLog("File not found: " + name);
        return {};
    }
    return found->second + "/" + name;
}
