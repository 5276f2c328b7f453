#pragma once
// One layer of a scene's stack, in the order its layer file gives them.

#include <cstdint>

class SpriteBase;

struct SceneLayer
{
    // Kinds of layer; every kind not named here is an animation shown from its delay and
    // never advanced.
    static constexpr std::uint8_t kSprite = 0;
    static constexpr std::uint8_t kAnimation = 1;
    static constexpr std::uint8_t kMesh = 3;
    static constexpr std::uint8_t kLeaves = 4;
    // The delay of a layer whose file gives none: shown from the first frame.
    static constexpr float kNoDelay = -100.0f;

    std::uint8_t mType = kSprite;
    // A Sprite, Animation or MeshSprite of the sprite manager, or a LeavesLayer of the scene.
    SpriteBase* mObject = nullptr;
    // Scene time in seconds from which an animation layer runs and is shown.
    float mDelay = kNoDelay;
};
