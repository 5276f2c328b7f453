// The real backend's application-data folder, from the environment of the process: the data
// home variable when it holds an absolute path, else the data folder under the home folder.

#include "PlatformFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

// Checks how the application-data folder is derived from XDG_DATA_HOME and HOME by changing this
// process's own environment. SetUp saves both variables before each test and TearDown puts them
// back, so no test's values reach the next. The tests change them through Set, which the restoring
// step uses too.
class SdlFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Keep("XDG_DATA_HOME", mDataHome, mHadDataHome);
        Keep("HOME", mHome, mHadHome);
    }
    void TearDown() override
    {
        Put("XDG_DATA_HOME", mDataHome, mHadDataHome);
        Put("HOME", mHome, mHadHome);
    }

    static void Set(const char* name, const char* value)
    {
        // Null removes the variable; the final 1 makes setenv replace a value already there.
        if (value == nullptr)
            unsetenv(name);
        else
            setenv(name, value, 1);
    }

private:
    static void Keep(const char* name, std::string& value, bool& had)
    {
        const char* text = std::getenv(name);
        // Kept apart from the text, so that an unset variable is removed again rather than
        // restored as an empty one.
        had = text != nullptr;
        // Copied, because a later setenv or unsetenv may invalidate the pointer from getenv.
        value = had ? text : "";
    }
    static void Put(const char* name, const std::string& value, bool had)
    {
        Set(name, had ? value.c_str() : nullptr);
    }

    std::string mDataHome;
    std::string mHome;
    bool mHadDataHome = false;
    bool mHadHome = false;
};

TEST_F(SdlFolders, TheApplicationDataFolderFollowsTheEnvironment)
{
    struct Case
    {
        const char* dataHome;
        const char* home;
        bool found;
        const char* path;
    };
    // A relative data home is passed over: "relative/data" with "/home/ann" expects
    // "/home/ann/.local/share". Trailing slashes are not doubled, so "/" gives "/.local/share".
    const Case cases[] = {
        {"/srv/data", "/home/ann", true, "/srv/data"},
        {"/srv/data/", "/home/ann", true, "/srv/data"},
        {nullptr, "/home/ann", true, "/home/ann/.local/share"},
        {"", "/home/ann/", true, "/home/ann/.local/share"},
        {"relative/data", "/home/ann", true, "/home/ann/.local/share"},
        {nullptr, "/", true, "/.local/share"},
        {nullptr, nullptr, false, "unchanged"},
        {"relative/data", "relative/home", false, "unchanged"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        Set("XDG_DATA_HOME", c.dataHome);
        Set("HOME", c.home);
        // Set afresh for each case, so a failed lookup that writes to the path shows.
        std::string path = "unchanged";
        EXPECT_EQ(platform::GetSpecialFolderPath(platform::FOLDER_APPDATA, path), c.found);
        EXPECT_EQ(path, c.path);
    }
}

TEST_F(SdlFolders, OnlyTheApplicationDataFolderIsKnown)
{
    Set("XDG_DATA_HOME", "/srv/data");
    std::string path = "unchanged";
    EXPECT_FALSE(platform::GetSpecialFolderPath(platform::FOLDER_APPDATA + 1, path));
    EXPECT_EQ(path, "unchanged");
}

} // namespace
