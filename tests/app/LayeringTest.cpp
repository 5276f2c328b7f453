// Engine, game and the shared platform declarations stay free of the real backend's headers:
// SDL, OpenGL, X11 and POSIX appear only in the SDL backend's own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");

bool IsBackendHeader(const std::string& header)
{
    static const std::vector<std::string> prefixes = {
        "SDL",     "GL/",    "GLES",     "EGL/",        "KHR/",      "X11/",    "wayland",
        "sys/",    "linux/", "unistd.h", "pthread.h",   "dlfcn.h",   "fcntl.h", "dirent.h",
        "sched.h", "poll.h", "pwd.h",    "semaphore.h", "termios.h", "spawn.h"};
    for (const std::string& prefix : prefixes)
        if (header.rfind(prefix, 0) == 0)
            return true;
    return false;
}

std::vector<std::string> Violations(const fs::path& root)
{
    std::vector<std::string> found;
    if (!fs::exists(root))
        return found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line))
        {
            ++number;
            std::smatch match;
            if (std::regex_search(line, match, kInclude) && IsBackendHeader(match[1].str()))
                found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + match[1].str());
        }
    }
    return found;
}

TEST(LayeringTest, BackendHeadersOnlyInTheSdlBackend)
{
    const fs::path source = BRANNOX_SOURCE_DIR;
    ASSERT_TRUE(fs::exists(source / "engine" / "Source"));
    for (const char* folder : {"engine", "game", "platform/include", "platform/common", "platform/test"})
    {
        const auto violations = Violations(source / folder);
        EXPECT_TRUE(violations.empty()) << folder << " includes a backend header:\n"
                                        << testing::PrintToString(violations);
    }
}

TEST(LayeringTest, DetectsABackendInclude)
{
    const fs::path folder = fs::current_path() / "layering-sample";
    fs::create_directories(folder);
    std::ofstream(folder / "Bad.cpp") << "#include <cstdio>\n  #  include <SDL.h>\n#include \"sys/stat.h\"\n";
    std::ofstream(folder / "Good.h") << "#include <string>\n#include \"PlatformWindow.h\"\n";
    const auto violations = Violations(folder);
    ASSERT_EQ(violations.size(), 2u);
    EXPECT_NE(violations[0].find("Bad.cpp:2: SDL.h"), std::string::npos);
    EXPECT_NE(violations[1].find("Bad.cpp:3: sys/stat.h"), std::string::npos);
}

} // namespace
