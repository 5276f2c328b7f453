#pragma once
// A scene layer of leaves cut from one sprite: each leaf has its own part of the image, pivot,
// colour, angle and scale, and sways about its pivot at a frequency of its own. The layer's own
// sprite data is not drawn; a colour set on the layer tints every leaf.

#include "LayerLeaf.h"
#include "LeafRect.h"

#include "Render/SpriteBase.h"

#include <list>
#include <vector>

class LuaObject;
class Sprite;

class LeavesLayer : public SpriteBase
{
public:
    static constexpr float kDefaultVelocity = 0.05f;

    LeavesLayer();
    // Hands the leaves' sprite back to the sprite manager.
    ~LeavesLayer() override;

    // The Colour overload stays visible and reaches the override below.
    using SpriteBase::SetColour;
    // Every leaf's tint; the leaves' own colours stay.
    void SetColour(float r, float g, float b, float a) override;

    // The layer table: a sprite description of the leaves' image, "Velocity", "SrcRectList"
    // and "LeavesList".
    void Load(const LuaObject& table);
    void Draw();

    Sprite* GetSprite() const { return mSprite; }
    const std::list<LayerLeaf>& GetLeaves() const { return mLeaves; }
    const std::vector<LeafRect>& GetRects() const { return mRects; }
    float GetVelocity() const { return mVelocity; }

private:
    Sprite* mSprite = nullptr;
    std::list<LayerLeaf> mLeaves;
    std::vector<LeafRect> mRects;
    // Sway amplitude, radians.
    float mVelocity = kDefaultVelocity;
};
