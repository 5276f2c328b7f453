#pragma once
// A sprite with its drawing family: each operation places the four vertices in game coordinates
// and hands the quad to the renderer.

#include "Render/SpriteBase.h"

#include <string>

class Sprite : public SpriteBase
{
public:
    Sprite();
    // "empty" makes a sprite without texture and an empty source rectangle.
    explicit Sprite(const std::string& imageName);
    // The global table of that name in the script (a missing file is a failure report).
    Sprite(const std::string& scriptFile, const std::string& tableName);
    explicit Sprite(const LuaObject& table);
    ~Sprite() override;

    // The source rectangle at its pixel size with its top-left corner at (x, y).
    void Draw(int x, int y);
    void DrawAt(const Vector2& pos);
    // These two change the source rectangle for good.
    void DrawSrc(int x, int y, const Rect& src);
    void DrawSrc(int x, int y, int x1, int y1, int x2, int y2);
    // The source rectangle stretched to width x height.
    void DrawScale(int x, int y, int width, int height);
    // Scaled about its centre placed at (x + ox, y + oy), turned about (x, y) by angle radians
    // (clockwise on screen).
    void DrawEx(float x, float y, float scaleX, float scaleY, float angle, float originX, float originY);
    // Drawn at pixel size, trimmed to the clip rectangle (game units); the source rectangle
    // becomes the trimmed one.
    void DrawClip(float x, float y, const Rect& src, const Rect& clip);
    // As above with the sprite's own source rectangle, which is left as it was.
    void DrawClip(float x, float y, const Rect& clip);
};
