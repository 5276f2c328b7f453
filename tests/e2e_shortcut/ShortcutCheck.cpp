// The real backend hands a web shortcut's address to the desktop's handler, the "xdg-open" found
// on the search path: a stand-in handler here writes down every call it gets. Only a plain web
// address reaches it, as one argument that no shell reads.

#include "PlatformShell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace
{

namespace fs = std::filesystem;

class SdlShortcut : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = fs::absolute("shortcut-check");
        fs::remove_all(mFolder);
        fs::create_directories(mFolder / "bin");
        const fs::path handler = mFolder / "bin" / "xdg-open";
        // Each call is one record: the number of arguments, then each argument on a line.
        std::ofstream(handler) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } >> '"
                               << (mFolder / "calls").string() << "'\n";
        fs::permissions(handler, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        mPath = path != nullptr ? path : "";
        setenv("PATH", ((mFolder / "bin").string() + ":" + mPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", mPath.c_str(), 1); }

    std::string Shortcut(const std::string& name, const std::string& url)
    {
        const fs::path file = mFolder / name;
        std::ofstream(file) << "[InternetShortcut]\r\nURL=" << url << "\r\n";
        return file.string();
    }

    // The handler's records once it has written the given number of lines (it runs on its own).
    std::string Calls(std::size_t lines)
    {
        std::string text;
        for (int i = 0; i < 500; ++i)
        {
            std::ifstream in(mFolder / "calls");
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
            std::size_t count = 0;
            for (char c : text)
                count += c == '\n';
            if (count >= lines)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return text;
    }

    fs::path mFolder;
    std::string mPath;
};

TEST_F(SdlShortcut, OnlyAPlainWebAddressReachesTheHandlerAsOneArgument)
{
    // Refused before any handler runs: another scheme, a local file, an address with a space.
    EXPECT_FALSE(platform::OpenShortcut(0, Shortcut("file.url", "file:///etc/passwd")));
    EXPECT_FALSE(platform::OpenShortcut(0, Shortcut("program.url", "xdg-open")));
    EXPECT_FALSE(platform::OpenShortcut(0, Shortcut("spaced.url", "https://example.org/a b")));
    EXPECT_FALSE(platform::OpenShortcut(0, (mFolder / "missing.url").string()));

    // Shell characters stay in the one argument.
    const std::string url = "https://example.org/play?a=1&b=$(touch${IFS}made);c=`id`";
    ASSERT_TRUE(platform::OpenShortcut(0, Shortcut("play.url", url)));
    EXPECT_EQ(Calls(2), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists("made"));
    EXPECT_FALSE(fs::exists(mFolder / "made"));
}

} // namespace
