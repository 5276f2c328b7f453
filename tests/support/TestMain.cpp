// Runs each test process in a scratch folder of its own: failure reports ("Assert.txt") and logs
// are written to the working folder, and tests run in parallel.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace
{
std::filesystem::path gScratch;
}

const std::filesystem::path& TestScratchFolder()
{
    return gScratch;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::random_device seed;
    gScratch = std::filesystem::temp_directory_path() /
               ("brannox-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(gScratch);
    std::filesystem::current_path(gScratch);
    const int result = RUN_ALL_TESTS();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::error_code ignored;
    std::filesystem::remove_all(gScratch, ignored);
    return result;
}
