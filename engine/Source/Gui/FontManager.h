#pragma once
// Loads each font on first use and keeps it for the whole run.

#include "Util/Singleton.h"

#include <map>
#include <memory>
#include <string>

class Font;

class FontManager : public Singleton<FontManager>
{
public:
    FontManager();
    ~FontManager();

    static FontManager* GetSingleton() { return CheckedSingleton("FontManager"); }

    // The font kept under the lower-cased name, loaded now if it is new (kept even when loading
    // failed, so a broken file is reported once).
    Font* GetFont(const std::string& fileName);
    void DeleteAll();

private:
    std::map<std::string, std::unique_ptr<Font>> mFonts;
};
