#pragma once
// A ribbon drawn behind a moving point: the newest points of its path, each fading out over
// 1 / rate seconds, drawn as one strip of a mesh.

#include "Util/Vector2.h"

#include <cstdint>
#include <list>
#include <string>

class MeshSprite;

class Trail
{
public:
    struct Point
    {
        float age;
        Vector2 point;
    };

    // Made and owned by the sprite manager; handed back in the destructor.
    MeshSprite* mMesh = nullptr;
    float mTimer = 0.0f;
    float mRate = 1.0f;
    std::uint16_t mMaxPoints = 0;
    Vector2 mHead;
    Vector2 mLast;
    // Where the lower edge of the ribbon lies relative to the path.
    std::uint16_t mDropX = 0;
    std::uint16_t mDropY = 0;
    // Oldest first.
    std::list<Point> mPoints;

    Trail() = default;
    ~Trail();
    Trail(const Trail&) = delete;
    Trail& operator=(const Trail&) = delete;

    // A mesh of points columns and 2 rows of that image, drawn additively.
    void Init(const std::string& imageName, std::uint16_t points, float rate, std::uint16_t dropX,
              std::uint16_t dropY);
    // The head is now at (x, y); dt is the frame's time.
    void Update(int x, int y, float dt);
    void Draw();
};
