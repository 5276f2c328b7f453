// Every shipped scene layer file as the build makes it: it loads without a report, every layer
// finds its picture (a misspelt image name only leaves an untextured quad), and every animation
// layer has a key track, without which it is never drawn and nothing says so. The tree's and the
// waterfall's scenes move: each has a waving mesh, a leaves layer and animation layers that
// change with time.

#include "../game/SceneFixture.h"
#include "BuiltData.h"

#include "Scene.h"

#include "Render/Animation.h"
#include "Render/Vertex.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

class SceneLayersData : public scenetest::SceneFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(builtdata::Made("fsdata"));
        SceneFixture::SetUp();
        builtdata::AddFolders(*mFiles);
    }
};

// The layer files: "<stem>_bk.lua" with its table "<stem>_bk" (the extras files end in "_ex").
std::vector<std::string> LayerFiles()
{
    std::vector<std::string> stems;
    for (const fs::directory_entry& entry : fs::directory_iterator(builtdata::Run() / "fsdata"))
    {
        const std::string name = entry.path().filename().string();
        const std::string tail = "_bk.lua";
        if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
            stems.push_back(name.substr(0, name.size() - 4));
    }
    return stems;
}

// Frames, a key track with somewhere to go, or a texture that scrolls.
bool Moves(Animation* a)
{
    if (a->GetFrameCount() > 1 || a->GetDrawExKeyCount() > 1 || a->GetDrawScaleKeyCount() > 1 ||
        a->GetDrawClipKeyCount() > 1)
        return true;
    const Vertex* v = a->GetRenderData().mVertexData;
    if (v == nullptr)
        return false;
    const float before = v[0].u + v[0].v;
    a->Update(0.25f);
    return v[0].u + v[0].v != before;
}

TEST_F(SceneLayersData, EveryLayerHasItsPictureAndEveryAnimationItsKeys)
{
    const std::vector<std::string> stems = LayerFiles();
    ASSERT_FALSE(stems.empty());
    for (const std::string& stem : stems)
    {
        Scene scene;
        scene.LoadLayers(stem + ".lua", stem);
        EXPECT_EQ(AllReports(), "") << stem;
        EXPECT_FALSE(scene.GetLayers().empty()) << stem;
        int index = 0;
        for (const SceneLayer& layer : scene.GetLayers())
        {
            const std::string where = stem + " layer " + std::to_string(++index);
            ASSERT_NE(layer.mObject, nullptr) << where;
            if (layer.mType == SceneLayer::kLeaves)
                continue;
            EXPECT_NE(SerialOf(layer.mObject), 0u) << where << ": its picture is missing";
            if (layer.mType == SceneLayer::kSprite || layer.mType == SceneLayer::kMesh)
                continue;
            const auto* a = static_cast<const Animation*>(layer.mObject);
            EXPECT_GT(a->GetDrawExKeyCount() + a->GetDrawScaleKeyCount() + a->GetDrawClipKeyCount(), 0u)
                << where << ": an animation layer without a key track is never drawn";
        }
    }
}

TEST_F(SceneLayersData, TheTreeAndTheWaterfallHaveMovingLayers)
{
    for (const char* stem : {"tree_bk", "waterfall_bk"})
    {
        Scene scene;
        scene.LoadLayers(std::string(stem) + ".lua", stem);
        int meshes = 0;
        int leaves = 0;
        int moving = 0;
        for (const SceneLayer& layer : scene.GetLayers())
        {
            if (layer.mType == SceneLayer::kMesh)
                ++meshes;
            else if (layer.mType == SceneLayer::kLeaves)
                ++leaves;
            else if (layer.mType == SceneLayer::kAnimation && Moves(static_cast<Animation*>(layer.mObject)))
                ++moving;
        }
        EXPECT_GE(meshes, 1) << stem;
        EXPECT_GE(leaves, 1) << stem;
        EXPECT_GE(moving, 3) << stem;
    }
}

} // namespace
