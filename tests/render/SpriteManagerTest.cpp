/*
 * Exercises the sprite manager through its factories, its Delete and its destruction, and watches
 * the effect on the shared texture manager. Counts and extra references show who still holds a
 * texture, while the log of graphics calls shows when the device textures go. Creation order
 * matters, because the release test identifies textures by their serial numbers.
 */
#include "Render/Animation.h"
#include "Render/MeshSprite.h"
#include "Render/Sprite.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "SpriteTestFixture.h"

#include <gtest/gtest.h>

namespace
{

using spritetest::SpriteFixture;

using SpriteManagerTest = SpriteFixture;

// The serials of the device textures released, in order.
std::vector<std::string> TextureReleases()
{
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    std::vector<std::string> released;
    for (const std::string& call : testplatform::GraphicsCalls())
        if (call.rfind("ReleaseTexture", 0) == 0)
            released.push_back(call);
    return released;
}

TEST_F(SpriteManagerTest, DeleteFreesOnceAndIgnoresWhatItDoesNotHold)
{
    WriteImage("a.png", 8, 8);
    Sprite* sprite = mSprites->CreateSprite("a.png");
    Animation* animation = mSprites->CreateAnimation("a.png");
    EXPECT_EQ(mSprites->GetCount(), 2u);
    // Extra references count the users beyond the first: two objects share the image, giving 1.
    // After one delete it is 0, yet the texture stays loaded for the animation.
    EXPECT_EQ(TextureManager::GetSingleton()->FindTexture("a.png")->GetExtraRefs(), 1);

    mSprites->Delete(sprite);
    EXPECT_EQ(mSprites->GetCount(), 1u);
    EXPECT_EQ(TextureManager::GetSingleton()->FindTexture("a.png")->GetExtraRefs(), 0);
    // The second delete of the same pointer, a pointer made elsewhere and null change nothing.
    mSprites->Delete(sprite);
    // This sprite lives on the stack, so a manager that deleted it would free memory it does not
    // own.
    Sprite outsider("empty");
    mSprites->Delete(&outsider);
    mSprites->Delete(nullptr);
    EXPECT_EQ(mSprites->GetCount(), 1u);
    EXPECT_NE(TextureManager::GetSingleton()->FindTexture("a.png"), nullptr);

    mSprites->Delete(animation);
    EXPECT_EQ(mSprites->GetCount(), 0u);
    EXPECT_EQ(TextureManager::GetSingleton()->GetTextureCount(), 0u);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(SpriteManagerTest, DestructionDeletesTheRestInCreationOrder)
{
    WriteImage("one.png", 4, 4);
    WriteImage("two.png", 4, 4);
    WriteImage("three.png", 4, 4);
    WriteImage("four.png", 4, 4);
    mSprites->CreateSprite("one.png");
    Sprite* early = mSprites->CreateSprite("two.png");
    mSprites->CreateAnimation("three.png");
    mSprites->CreateMeshSprite("four.png", 8, 8, 2, 2);
    mSprites->Delete(early);
    // Deleting the early sprite has already released texture 2; clearing the log keeps that call
    // out of the list checked below.
    testplatform::ClearGraphicsCalls();

    mSprites.reset();
    // Each texture was made for one object, in creation order: serials 1, 3, 4 remain.
    const std::vector<std::string> released = TextureReleases();
    ASSERT_EQ(released.size(), 3u);
    EXPECT_EQ(released[0], "ReleaseTexture 1");
    EXPECT_EQ(released[1], "ReleaseTexture 3");
    EXPECT_EQ(released[2], "ReleaseTexture 4");
    EXPECT_EQ(TextureManager::GetSingleton()->GetTextureCount(), 0u);
    EXPECT_TRUE(testplatform::Reports().empty());
}

TEST_F(SpriteManagerTest, FactoriesReadScriptsAndTables)
{
    WriteImage("a.png", 8, 8);
    WriteScript("things.lua", "Thing = { Image = 'a.png', Pos = { 3, 4 } }\n"
                              "Mesh = { Image = 'a.png', NumsCell = { 4, 4 }, MeshSize = { 40, 40 } }\n");
    Sprite* byFile = mSprites->CreateSprite("things.lua", "Thing");
    EXPECT_FLOAT_EQ(byFile->GetPos().y, 4.0f);
    EXPECT_NE(byFile->GetTexture(), nullptr);

    // A missing table still gives a sprite with its defaults.
    Sprite* missing = mSprites->CreateSprite("things.lua", "Nothing");
    EXPECT_EQ(missing->GetTexture(), nullptr);
    EXPECT_EQ(missing->GetSrcRect(), Rect());

    // The script is loaded by hand here to reach the overload that takes a table instead of a file
    // and table name.
    LuaScript script;
    ASSERT_EQ(script.Load("things.lua", true), LuaScript::kLoaded);
    MeshSprite* mesh = mSprites->CreateMeshSprite(script.GetGlobal("Mesh"));
    EXPECT_EQ(mesh->GetColumns(), 4);
    // The mesh is 40 wide over 4 cells, so each cell is 10 wide.
    EXPECT_FLOAT_EQ(mesh->GetCellWidth(), 10.0f);
    // The sprite from the missing table counts as well.
    EXPECT_EQ(mSprites->GetCount(), 3u);
    EXPECT_TRUE(testplatform::Reports().empty());
}

} // namespace
