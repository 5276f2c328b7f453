#pragma once
// Finds data files in the search folders, then under the bare name, always relative to the
// folder that was current when the manager was made, and reads them whole.

#include "File/FileData.h"
#include "File/FileSysLocal.h"
#include "Util/Singleton.h"

#include <filesystem>
#include <string>
#include <vector>

class FileSysManager : public Singleton<FileSysManager>
{
public:
    // Records the current working folder as the start-up folder.
    FileSysManager();
    ~FileSysManager();

    static FileSysManager* GetSingleton() { return CheckedSingleton("FileSysManager"); }

    // Appends a search folder unless the same string is already listed.
    void AddPath(const std::string& folder);
    // True when the file was found and read into out; out is left as it was otherwise.
    bool FindFileData(const std::string& name, FileData& out, const std::string& mode);
    std::string GetWorkDir() const;

    const std::vector<std::string>& GetPaths() const { return mPaths; }

private:
    std::vector<std::string> mPaths;
    FileSysLocal mLocal;
    std::filesystem::path mWorkDir;
};
