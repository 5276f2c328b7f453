#include "Trail.h"

#include "Render/MeshSprite.h"
#include "Render/SpriteManager.h"

Trail::~Trail()
{
    if (mMesh)
    {
        if (SpriteManager* sprites = SpriteManager::mSingleton)
            sprites->Delete(mMesh);
        mMesh = nullptr;
    }
}

void Trail::Init(const std::string& imageName, std::uint16_t points, float rate, std::uint16_t dropX,
                 std::uint16_t dropY)
{
    mDropX = dropX;
    mDropY = dropY;
    mMaxPoints = points;
    if (SpriteManager* sprites = SpriteManager::mSingleton)
    {
        if (mMesh)
            sprites->Delete(mMesh);
        mMesh = sprites->CreateMeshSprite(imageName, 64, 32, points, 2);
        if (mMesh)
            mMesh->SetBlendMode(2);
    }
    mTimer = 0.0f;
    mRate = rate;
}

void Trail::Update(int x, int y, float dt)
{
    mTimer += dt;
    mHead = Vector2(static_cast<float>(x), static_cast<float>(y));
    const float interval = mMaxPoints > 0 && mRate > 0.0f ? 1.0f / (mMaxPoints * mRate) : 0.0f;
    if (mTimer > interval && mHead != mLast)
    {
        mTimer = 0.0f;
        if (mPoints.size() < mMaxPoints)
            mPoints.push_back({1.0f, mHead});
    }
    mLast = mHead;

    for (auto it = mPoints.begin(); it != mPoints.end();)
    {
        if (it->age < 0.0f)
        {
            it = mPoints.erase(it);
            continue;
        }
        it->age -= dt * mRate;
        ++it;
    }

    if (!mMesh)
        return;
    const float texWidth = mMesh->GetTextureWidth();
    const float texHeight = mMesh->GetTextureHeight();
    const float du = texWidth > 0.0f ? mMesh->GetCellWidth() / texWidth : 0.0f;
    const float v = texHeight > 0.0f ? mMesh->GetCellHeight() / texHeight : 0.0f;
    const int count = static_cast<int>(mPoints.size());
    int i = 0;
    for (const Point& p : mPoints)
    {
        const float u = static_cast<float>(mMaxPoints - count + i) * du;
        const auto column = static_cast<std::uint16_t>(i);
        mMesh->SetNode(column, 0, p.point.x, p.point.y, u, 0.0f);
        mMesh->SetNode(column, 1, p.point.x - mDropX, p.point.y + mDropY, u, v);
        ++i;
    }
}

void Trail::Draw()
{
    if (mMesh && mPoints.size() > 1)
        mMesh->DrawCells(0, 0, static_cast<int>(mPoints.size()) - 1, 1);
}
