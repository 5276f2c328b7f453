// Engine, game and the shared platform declarations stay free of the real backend's headers:
// SDL, OpenGL, X11 and POSIX appear only in the real backend's own files. Within that backend,
// platform/sdl holds what SDL does and platform/linux what the system does: no POSIX, Linux or
// X11 interface in the one, no SDL in the other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Group 1 is the path between the quotes or angle brackets, and blanks around the hash sign are
// accepted. The anchor at the line start leaves out an include that is commented out with two
// slashes.
const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");

// rfind() with position 0 can match only at the start, so it tests for a prefix without searching
// the rest of the string.
bool StartsWithAny(const std::string& header, const std::vector<std::string>& prefixes)
{
    for (const std::string& prefix : prefixes)
        if (header.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// SDL and the graphics interfaces under it.
bool IsWindowSystemHeader(const std::string& header)
{
    // SDL and GLES have no slash, so they cover SDL.h and SDL_video.h, or GLES2/ and GLES3/,
    // alike, while GL/ matches only paths in that folder.
    static const std::vector<std::string> prefixes = {"SDL",  "GL/",  "GLES",   "EGL/",
                                                      "KHR/", "X11/", "wayland"};
    return StartsWithAny(header, prefixes);
}

// POSIX, Linux, X11 and the processor's own instructions: what the system offers beside SDL.
bool IsSystemHeader(const std::string& header)
{
    // GL/glx is listed without the rest of GL/, so the sdl folder may include GL/gl.h but not the
    // X11 binding.
    static const std::vector<std::string> prefixes = {
        "sys/",    "linux/",   "unistd.h", "pthread.h",   "dlfcn.h",     "fcntl.h", "dirent.h",
        "sched.h", "poll.h",   "pwd.h",    "semaphore.h", "termios.h",   "spawn.h", "signal.h",
        "time.h",  "netinet/", "arpa/",    "cpuid.h",     "x86intrin.h", "X11/",    "GL/glx"};
    return StartsWithAny(header, prefixes);
}

bool IsBackendHeader(const std::string& header)
{
    return IsWindowSystemHeader(header) || IsSystemHeader(header);
}

// Narrower than IsWindowSystemHeader(), because the linux folder may include X11 and GLX headers;
// SDL alone is refused there.
bool IsSdlHeader(const std::string& header)
{
    return header.rfind("SDL", 0) == 0;
}

// Every include of the folder's sources that the predicate refuses, and every path under /proc
// (read only through the system layer), as "file:line: what".
std::vector<std::string> Violations(const fs::path& root,
                                    bool (*refused)(const std::string&) = IsBackendHeader)
{
    // A missing root gives the same empty list as a folder without violations, so existence has to
    // be asserted by the caller where it matters.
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
            // A line gives at most one entry. The /proc search runs only when the predicate is
            // IsSystemHeader, compared as a function pointer, and it includes the opening quote,
            // so a path mentioned in a comment without quotes is not reported.
            if (std::regex_search(line, match, kInclude) && refused(match[1].str()))
                found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + match[1].str());
            else if (refused == IsSystemHeader && line.find("\"/proc/") != std::string::npos)
                found.push_back(entry.path().string() + ":" + std::to_string(number) + ": /proc");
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

TEST(LayeringTest, TheSdlFolderLeavesTheSystemToTheLinuxFolder)
{
    const fs::path platform = fs::path(BRANNOX_SOURCE_DIR) / "platform";
    ASSERT_TRUE(fs::exists(platform / "sdl"));
    ASSERT_TRUE(fs::exists(platform / "linux"));
    const auto inSdl = Violations(platform / "sdl", IsSystemHeader);
    EXPECT_TRUE(inSdl.empty()) << "platform/sdl uses a system interface:\n" << testing::PrintToString(inSdl);
    const auto inLinux = Violations(platform / "linux", IsSdlHeader);
    EXPECT_TRUE(inLinux.empty()) << "platform/linux uses SDL:\n" << testing::PrintToString(inLinux);
}

// The backend template names the file of every function group in each backend: every file it
// names exists, and every source of the two backends is named.
TEST(LayeringTest, TheBackendTemplateNamesEveryBackendFile)
{
    const fs::path platform = fs::path(BRANNOX_SOURCE_DIR) / "platform";
    std::ifstream in(platform / "BackendTemplate.md");
    ASSERT_TRUE(in.good());
    // The extra parentheses around the first argument keep this from being parsed as the
    // declaration of a function named text.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // File names may hold letters and digits only. A source with an underscore in its name would
    // not be recognised in the template and would then fail the second check below.
    const std::regex source(R"((common|sdl|linux|test)/[A-Za-z0-9]+\.cpp)");
    std::set<std::string> named;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), source); it != std::sregex_iterator(); ++it)
        named.insert(it->str());
    ASSERT_FALSE(named.empty());
    for (const std::string& file : named)
        EXPECT_TRUE(fs::exists(platform / file)) << "the template names a missing file: " << file;
    // This reverse check leaves out common, whose named files are only tested for existence, and
    // directory_iterator does not enter subfolders.
    for (const char* folder : {"sdl", "linux", "test"})
        for (const auto& entry : fs::directory_iterator(platform / folder))
        {
            if (entry.path().extension() != ".cpp")
                continue;
            const std::string file = std::string(folder) + "/" + entry.path().filename().string();
            EXPECT_EQ(named.count(file), 1u) << "the template does not name " << file;
        }
}

TEST(LayeringTest, DetectsABackendInclude)
{
    const fs::path folder = fs::current_path() / "layering-sample";
    fs::create_directories(folder);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Violations() opens it.
    std::ofstream(folder / "Bad.cpp") << "#include <cstdio>\n  #  include <SDL.h>\n#include \"sys/stat.h\"\n";
    std::ofstream(folder / "Good.h") << "#include <string>\n#include \"PlatformWindow.h\"\n";
    const auto violations = Violations(folder);
    ASSERT_EQ(violations.size(), 2u);
    // The order of files in a directory is unspecified, but both violations are in Bad.cpp, so
    // they follow the order of its lines.
    EXPECT_NE(violations[0].find("Bad.cpp:2: SDL.h"), std::string::npos);
    EXPECT_NE(violations[1].find("Bad.cpp:3: sys/stat.h"), std::string::npos);
}

TEST(LayeringTest, DetectsASystemCallInTheSdlFolderAndSdlInTheLinuxFolder)
{
    const fs::path folder = fs::current_path() / "layering-split-sample";
    // Removes what an earlier run left, since a stray file could change the exact counts below.
    fs::remove_all(folder);
    fs::create_directories(folder / "sdl");
    fs::create_directories(folder / "linux");
    std::ofstream(folder / "sdl" / "Window.cpp")
        << "#include <SDL.h>\n#include <GL/gl.h>\n#include <unistd.h>\n"
           "#include <GL/glx.h>\nauto f = fopen(\"/proc/self/status\", \"r\");\n";
    std::ofstream(folder / "linux" / "Clock.cpp")
        << "#include <time.h>\n#include <GL/glx.h>\n#include \"SDL_video.h\"\n";
    const auto inSdl = Violations(folder / "sdl", IsSystemHeader);
    ASSERT_EQ(inSdl.size(), 3u) << testing::PrintToString(inSdl);
    EXPECT_NE(inSdl[0].find("Window.cpp:3: unistd.h"), std::string::npos);
    EXPECT_NE(inSdl[1].find("Window.cpp:4: GL/glx.h"), std::string::npos);
    EXPECT_NE(inSdl[2].find("Window.cpp:5: /proc"), std::string::npos);
    const auto inLinux = Violations(folder / "linux", IsSdlHeader);
    ASSERT_EQ(inLinux.size(), 1u) << testing::PrintToString(inLinux);
    EXPECT_NE(inLinux[0].find("Clock.cpp:3: SDL_video.h"), std::string::npos);
}

} // namespace
