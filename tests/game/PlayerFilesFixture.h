#pragma once
// The player files in a folder of the test's own: the test backend's application-data folder
// points into the scratch folder, emptied before each test, and the progress and player globals
// are put back afterwards.

#include "GameGlobals.h"
#include "Gui/GuiList.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "TestFolders.h"
#include "TestPlatform.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace playerfiles
{

// A 32-bit field as stored, before the line-end translation.
inline std::string Le32(std::uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

inline std::string Byte(unsigned value)
{
    return std::string(1, static_cast<char>(value));
}

// A name field: the name's first 10 bytes, padded with 0.
inline std::string NameField(const std::string& name)
{
    std::string field = name.substr(0, 10);
    field.resize(10, '\0');
    return field;
}

class PlayerFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ClearReports();
        mAppData = TestScratchFolder() / "appdata";
        std::filesystem::remove_all(mAppData);
        std::filesystem::create_directories(mAppData);
        testplatform::SetAppDataFolder(mAppData.string());
        mFolder = mAppData / "Vellmora";
        mSaved = Globals::Take();
    }

    void TearDown() override
    {
        testplatform::ResetFolders();
        mSaved.Restore();
        EXPECT_TRUE(testplatform::Reports().empty());
    }

    // A profile list as the main menu's window holds it, without the window's controls.
    static std::unique_ptr<GuiList> MakeList()
    {
        LuaScript script;
        script.Run("List = { Name = \"Profiles_List\" }", "list");
        return std::make_unique<GuiList>(script.GetGlobal("List"), nullptr);
    }

    std::filesystem::path UserFile(int number) const
    {
        return mFolder / ("User" + std::to_string(number) + ".dat");
    }

    struct Globals
    {
        std::int32_t level;
        std::uint8_t location;
        std::int32_t levelScore;
        std::int32_t totalScore;
        std::uint8_t warningShown;
        std::uint8_t expertMode;
        std::int32_t medalTotal;
        std::uint8_t tips;
        std::string userName;
        std::int32_t userFile;

        static Globals Take()
        {
            return {g_level,      g_location,   g_levelScore,  g_totalScore,      g_warningShown,
                    g_expertMode, g_medalTotal, g_tipsEnabled, g_currentUserName, g_currentUserFile};
        }
        void Restore() const
        {
            g_level = level;
            g_location = location;
            g_levelScore = levelScore;
            g_totalScore = totalScore;
            g_warningShown = warningShown;
            g_expertMode = expertMode;
            g_medalTotal = medalTotal;
            g_tipsEnabled = tips;
            g_currentUserName = userName;
            g_currentUserFile = userFile;
        }
    };

    std::filesystem::path mAppData;
    std::filesystem::path mFolder;
    Globals mSaved{};
};

} // namespace playerfiles
