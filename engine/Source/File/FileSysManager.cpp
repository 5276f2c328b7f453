#include "File/FileSysManager.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

FileSysManager::FileSysManager()
{
    std::error_code ec;
    mWorkDir = fs::current_path(ec);
}

FileSysManager::~FileSysManager() = default;

void FileSysManager::AddPath(const std::string& folder)
{
    // An empty folder would make "/<name>", a path at the root of the file system.
    if (folder.empty())
        return;
    if (std::find(mPaths.begin(), mPaths.end(), folder) == mPaths.end())
        mPaths.push_back(folder);
}

bool FileSysManager::FindFileData(const std::string& name, FileData& out, const std::string& mode)
{
    // Every search is relative to the start-up folder, whatever became current meanwhile.
    std::error_code ec;
    fs::current_path(mWorkDir, ec);
    if (ec)
        REPORT_ENGINE("Cannot open requested directory (FileSysManager::FindFileData)");

    for (const std::string& folder : mPaths)
    {
        if (mLocal.ReadFile(folder + "/" + name, out, mode))
            return true;
    }
    return mLocal.ReadFile(name, out, mode);
}

std::string FileSysManager::GetWorkDir() const
{
    return mWorkDir.string();
}
