#pragma once
// A sprite that changes over time: a frame list played at a speed, a texture scroll and at most
// one key track (DrawEx, DrawScale or DrawClip) that moves, scales, turns or clips the quad.

#include "Render/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

struct DrawExKey
{
    Vector2 pos;
    Vector2 scale;
    float angle = 0.0f;
    Vector2 origin;
    float time = 0.0f;
};

struct DrawScaleKey
{
    Vector2 pos;
    Vector2 size;
    float time = 0.0f;
};

struct DrawClipKey
{
    Vector2 pos;
    Rect clip;
    float time = 0.0f;
};

class Animation : public Sprite
{
public:
    // No frames, no keys.
    explicit Animation(const std::string& imageName);
    Animation(const std::string& scriptFile, const std::string& tableName);
    explicit Animation(const LuaObject& table);
    ~Animation() override;

    // The sprite keys, then "MoveUV", "Animation", "DrawEx", "DrawScale", "DrawClip".
    void Read(const LuaObject& table);

    // The sprite drawing family stays reachable beside the track's Draw.
    using Sprite::Draw;

    // Scroll, frames and key track, by dt seconds.
    void Update(float dt);
    // With the current values of the key track; without keys nothing is drawn.
    void Draw();

    // One frame; a frame number past the list means the last frame. The frame time is untouched.
    void DrawFrame(int x, int y, std::uint16_t frame);
    void DrawFrame(const Vector2& pos, std::uint16_t frame);
    void DrawFrameEx(float x, float y, std::uint16_t frame, float scaleX, float scaleY, float angle,
                     float originX, float originY);
    void DrawFrameClip(float x, float y, std::uint16_t frame, const Rect& clip);

    std::uint16_t GetFrame() const { return mFrame; }
    // The zero rectangle outside the list.
    Rect GetFrameRect(std::uint16_t index) const;
    std::size_t GetFrameCount() const { return mFrames.size(); }
    float GetFrameTime() const { return mFrameTime; }
    float GetSpeed() const { return mSpeed; }
    bool IsLoop() const { return mLoop != 0; }

    // False only once a DrawClip track in hold mode has reached its last key.
    bool IsRunning() const;
    // Restarts the key track (the time only, not the rate).
    void RewindTrack() { mTrackTime = 0.0f; }
    void ResetAnimation();
    // The frame state of another animation (not its image, texture or key track).
    void CopyFrom(const Animation& other);
    // The frame list as a grid over the area, row by row from the top.
    void BuildFrames(std::uint16_t columns, std::uint16_t rows, std::uint16_t count, const Rect& area);

    // Track state and current values, for those that draw the track themselves.
    float GetTrackTime() const { return mTrackTime; }
    float GetTrackRate() const { return mTrackRate; }
    std::uint8_t GetTrackMode() const { return mTrackMode; }
    const DrawExKey& GetDrawEx() const { return mDrawEx; }
    const DrawScaleKey& GetDrawScale() const { return mDrawScale; }
    const DrawClipKey& GetDrawClip() const { return mDrawClip; }
    std::size_t GetDrawExKeyCount() const { return mDrawExKeys.size(); }
    std::size_t GetDrawScaleKeyCount() const { return mDrawScaleKeys.size(); }
    std::size_t GetDrawClipKeyCount() const { return mDrawClipKeys.size(); }

private:
    void InitDefaults();
    void UpdateFrames(float dt);
    void UpdateTrack(float dt);
    void ReadAnimationTable(const LuaObject& table);
    void ReadDrawEx(const LuaObject& table);
    void ReadDrawScale(const LuaObject& table);
    void ReadDrawClip(const LuaObject& table);

    float mTrackTime = 0.0f;
    float mTrackRate = 1.0f;
    std::vector<DrawExKey> mDrawExKeys;
    DrawExKey mDrawEx;
    std::vector<DrawScaleKey> mDrawScaleKeys;
    DrawScaleKey mDrawScale;
    std::vector<DrawClipKey> mDrawClipKeys;
    DrawClipKey mDrawClip;
    // 0 ping-pong, 1 loop, 2 hold (DrawClip only).
    std::uint8_t mTrackMode = 0;
    std::vector<Rect> mFrames;
    // Texture-coordinate units per second.
    Vector2 mMoveUV;
    std::uint16_t mFrame = 0;
    // In frames.
    float mFrameTime = 0.0f;
    // Frames per second.
    float mSpeed = 1.0f;
    std::uint8_t mLoop = 0;
};
