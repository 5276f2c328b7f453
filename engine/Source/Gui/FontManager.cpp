/*
 * Caches fonts by lower-cased name and owns them. GetFont hands out plain pointers that stay valid
 * until DeleteAll or the destructor runs, so callers must not delete them.
 */
#include "Gui/FontManager.h"

#include "Gui/Font.h"
#include "Util/StringUtil.h"

FontManager::FontManager() = default;

FontManager::~FontManager()
{
    DeleteAll();
}

Font* FontManager::GetFont(const std::string& fileName)
{
    std::string name = fileName;
    StringToLower(name);
    auto found = mFonts.find(name);
    if (found != mFonts.end())
        return found->second.get();
    auto created = std::make_unique<Font>(name);
    Font* font = created.get();
    mFonts[name] = std::move(created);
    return font;
}

void FontManager::DeleteAll()
{
    mFonts.clear();
}
