#pragma once
// Reads files of the disk. Names are matched case-insensitively when the exact spelling is
// not there, so data files are found whatever the case of their stored names.

#include "File/FileData.h"

#include <map>
#include <string>

class FileSysLocal
{
public:
    virtual ~FileSysLocal() = default;

    virtual const std::string& GetName() const;
    // Reads a whole regular file into out; out is left as it was when this fails.
    virtual bool ReadFile(const std::string& path, FileData& out, const std::string& mode);
    // Enters every file of a folder into the name map under its lower-cased name; the first
    // folder to provide a name keeps it.
    virtual void DirGetFiles(const std::string& folder);
    // "<folder>/<name>" for a name entered by DirGetFiles, or an empty string.
    virtual std::string GetFilePath(const std::string& name) const;

private:
    std::map<std::string, std::string> mNames;
};
