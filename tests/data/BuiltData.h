#pragma once
// The data set as the build makes it, for the tests on the built data: where the built game's
// folder lies, whether the build has made a data folder in it, a file system that reads its data
// folders, and the fixtures of the play field and of a scene on that data.

#include "LevelPanel.h"
#include "PlayField.h"

#include "File/FileSysManager.h"
#include "Particle/ParticleManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Sound/SoundManager.h"
#include "TestGraphics.h"
#include "TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace builtdata
{

// The built game's folder, with its data folders "media" and "fsdata".
inline const std::filesystem::path& Run()
{
    static const std::filesystem::path run = std::filesystem::path(BRANNOX_BINARY_DIR) / "run";
    return run;
}

// Success when the build has made the data folder, a failure that names it otherwise.
inline testing::AssertionResult Made(const char* folder)
{
    const std::filesystem::path path = Run() / folder;
    if (std::filesystem::is_directory(path))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the build makes " << path;
}

// The file system reads the built data: "media" first, then "fsdata".
inline void AddFolders(FileSysManager& files)
{
    files.AddPath((Run() / "media").string());
    files.AddPath((Run() / "fsdata").string());
}

// The play field on the built data, on the recording device; with particles, the field's
// effects load too.
class FieldFixture : public testing::Test
{
protected:
    void SetUp() override { SetUpField(nullptr, true); }

    void SetUpField(LevelPanel* panel, bool particles)
    {
        ASSERT_TRUE(Made("media"));
        ASSERT_TRUE(Made("fsdata"));
        testplatform::ResetGraphics();
        testplatform::ClearReports();
        mFiles = std::make_unique<FileSysManager>();
        AddFolders(*mFiles);
        mRenderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        mSprites = std::make_unique<SpriteManager>();
        if (particles)
            mParticles = std::make_unique<ParticleManager>();
        mField = std::make_unique<PlayField>();
        mField->Init(panel);
    }

    void TearDown() override
    {
        mField.reset();
        mParticles.reset();
        mSprites.reset();
        mRenderer.reset();
        mFiles.reset();
    }

    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<RenderSystem> mRenderer;
    std::unique_ptr<SpriteManager> mSprites;
    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<PlayField> mField;
};

// A scene fixture (one with mFiles and RunUntil) that reads the built data, with the particle
// and sound managers a location's scene plays its effects and sounds through, and the scene.
template <class Base, class Scene> class SceneOnData : public Base
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Made("fsdata"));
        Base::SetUp();
        AddFolders(*this->mFiles);
        mParticles = std::make_unique<ParticleManager>();
        mSounds = std::make_unique<SoundManager>(nullptr);
    }

    void TearDown() override
    {
        scene.reset();
        mSounds.reset();
        mParticles.reset();
        Base::TearDown();
    }

    // Frames of a sixtieth of a second of the scene until done() holds or the seconds have
    // passed; the seconds it took.
    template <class F> double RunUntil(F&& done, double limit) { return Base::RunUntil(*scene, done, limit); }

    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<SoundManager> mSounds;
    std::unique_ptr<Scene> scene;
};

} // namespace builtdata
