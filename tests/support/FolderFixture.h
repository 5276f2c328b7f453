#pragma once
// A fixture whose every test starts the file system manager in a folder of its own (named after
// the test, under the scratch folder), as the program starts in its folder.

#include "File/FileSysManager.h"
#include "TestPlatform.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

class FolderFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ClearReports();
        mFolder = TestScratchFolder() / testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        std::filesystem::current_path(mFolder);
        mFiles = std::make_unique<FileSysManager>();
    }

    void TearDown() override
    {
        mFiles.reset();
        std::filesystem::current_path(TestScratchFolder());
    }

    std::filesystem::path mFolder;
    std::unique_ptr<FileSysManager> mFiles;
};
