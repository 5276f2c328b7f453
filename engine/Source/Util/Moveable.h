#pragma once
// A two-dimensional motion path: keyed points walked at a constant velocity, once or in a loop,
// with straight lines between consecutive points. A key's value is where along the path its
// point is reached: a cumulative distance (paths built point by point) or a cumulative time
// (paths built from time steps). Keys are expected in ascending order of value.

#include "Util/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class LuaObject;

struct MoveableKey
{
    Vector2 point;
    float key = 0.0f;
};

class Moveable
{
public:
    // Indices are 16 bits wide, so a path holds at most this many keys; further keys are dropped.
    static constexpr std::size_t kMaxKeys = 65535;

    // Empty, position 0, velocity 100, loop off.
    Moveable();
    Moveable(const Moveable& other);
    Moveable& operator=(const Moveable& other);

    // A key whose value is the time step past the last key's value (the step itself when empty).
    void AddKey(const Vector2& point, float timeStep);
    // A key whose value is the last key's value plus the distance to the new point (0 when empty).
    void AddPoint(const Vector2& point);
    // Replaces one point (an index past the keys is ignored) and recomputes the distances.
    void SetValue(std::uint16_t index, const Vector2& point);
    // Every key from the second on becomes the key before it plus the distance between them.
    void UpdateDistances();
    void Clear() { mKeys.clear(); }

    // An index past the keys is a failure report; then (0, 0) or 0.
    Vector2 GetValue(std::uint16_t index) const;
    float GetKey(std::uint16_t index) const;
    std::uint16_t GetKeyCount() const { return static_cast<std::uint16_t>(mKeys.size()); }

    void SetPosition(float position) { mPosition = position; }
    float GetPosition() const { return mPosition; }
    void SetVelocity(float velocity) { mVelocity = velocity; }
    float GetVelocity() const { return mVelocity; }
    void SetLoop(bool loop) { mLoop = loop ? 1 : 0; }
    bool IsLoop() const { return mLoop != 0; }

    // Advances by dt x velocity and gives the point there. False for an empty path, and for a
    // path without loop once its end is reached (the position is held there and the point left
    // as it was). A looping path gives its last point in the frame that reaches the end and
    // starts again from position 0 in the next one.
    bool Update(float dt, Vector2& point);

    // A path description: "Velocity", "Loop" (on when exactly 1), and the keys from "List2"
    // ({x, y} points) or, without it, "List3" ({x, y, time step}). The position is kept.
    void Load(const LuaObject& table);
    // The global table of that name in the script; a missing file is a failure report.
    void Load(const std::string& scriptFile, const std::string& tableName);

private:
    std::vector<MoveableKey> mKeys;
    float mPosition = 0.0f;
    float mVelocity = 100.0f;
    std::uint8_t mLoop = 0;
};
