/*
 * Keeps the keys of a path and a position that moves along them. The Add methods derive a new key
 * value from the last one, so steps that are not negative leave the keys in the ascending order
 * the search in Update relies on. Load fills the same keys from whichever list its table holds.
 * Update moves the position, finds the keys around it and blends their points.
 */
#include "Util/Moveable.h"

#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Script/LuaStackGuard.h"
#include "Util/ReportAssert.h"

Moveable::Moveable() = default;

Moveable::Moveable(const Moveable& other) = default;

// Without the self test, clear() would empty the very keys that are about to be copied.
Moveable& Moveable::operator=(const Moveable& other)
{
    if (this == &other)
        return *this;
    mKeys.clear();
    mKeys.reserve(other.mKeys.size());
    for (const MoveableKey& key : other.mKeys)
        mKeys.push_back(key);
    mPosition = other.mPosition;
    mVelocity = other.mVelocity;
    mLoop = other.mLoop;
    return *this;
}

// Steps of 0.5, 0.5 and 1 give the key values 0.5, 1 and 2.
void Moveable::AddKey(const Vector2& point, float timeStep)
{
    if (mKeys.size() >= kMaxKeys)
        return;
    MoveableKey key;
    key.point = point;
    key.key = mKeys.empty() ? timeStep : mKeys.back().key + timeStep;
    mKeys.push_back(key);
}

// The points (0, 0), (3, 4) and (3, 10) get the key values 0, 5 and 11.
void Moveable::AddPoint(const Vector2& point)
{
    if (mKeys.size() >= kMaxKeys)
        return;
    MoveableKey key;
    key.point = point;
    key.key = mKeys.empty() ? 0.0f : mKeys.back().key + (point - mKeys.back().point).Length();
    mKeys.push_back(key);
}

void Moveable::SetValue(std::uint16_t index, const Vector2& point)
{
    if (index < mKeys.size())
        mKeys[index].point = point;
    UpdateDistances();
}

// The first key keeps its value. Going front to back matters, as each sum starts from the value
// just renewed; values made from time steps are replaced by distances.
void Moveable::UpdateDistances()
{
    for (std::size_t i = 1; i < mKeys.size(); ++i)
        mKeys[i].key = mKeys[i - 1].key + (mKeys[i].point - mKeys[i - 1].point).Length();
}

Vector2 Moveable::GetValue(std::uint16_t index) const
{
    if (index >= mKeys.size())
    {
        REPORT_ENGINE("index>size (Moveable::GetValue)");
        return Vector2();
    }
    return mKeys[index].point;
}

float Moveable::GetKey(std::uint16_t index) const
{
    if (index >= mKeys.size())
    {
        REPORT_ENGINE("index>size (Moveable::GetKey)");
        return 0.0f;
    }
    return mKeys[index].key;
}

bool Moveable::Update(float dt, Vector2& point)
{
    if (mKeys.empty())
        return false;
    // From position 0 with keys 0, 5 and 11, velocity 100 and dt 0.07 give 7: c becomes 1, e
    // becomes 2 and the factor is (7 - 5) / 6, a third of the way.
    mPosition += dt * mVelocity;

    // The last key at or below the position; below the first key, the first one.
    const std::size_t last = mKeys.size() - 1;
    std::size_t c = 0;
    for (std::size_t i = last + 1; i-- > 0;)
    {
        if (mKeys[i].key <= mPosition)
        {
            c = i;
            break;
        }
    }

    if (mPosition >= mKeys[last].key)
    {
        if (!mLoop)
        {
            mPosition = mKeys[last].key;
            return false;
        }
        // This frame still shows the end; the next one starts again from the beginning.
        mPosition = 0.0f;
        c = last;
    }

    const std::size_t e = c < last ? c + 1 : c;
    // At the end of a path c and e are the same key, so the difference is 0. Dividing by 1 keeps
    // the factor finite, and the zero step between the points then yields the last point whatever
    // the factor is.
    float divisor = mKeys[e].key - mKeys[c].key;
    if (divisor == 0.0f)
        divisor = 1.0f;
    const float factor = (mPosition - mKeys[c].key) / divisor;
    point = mKeys[c].point + (mKeys[e].point - mKeys[c].point) * factor;
    return true;
}

void Moveable::Load(const LuaObject& table)
{
    if (!table.IsTable())
        return;
    LuaStackGuard guard(table.GetState());
    double number = 0.0;
    if (luaread::ReadNumber(table, "Velocity", number))
        mVelocity = static_cast<float>(number);
    if (luaread::ReadNumber(table, "Loop", number))
        mLoop = number == 1.0 ? 1 : 0;
    {
        LuaStackGuard keyGuard(table.GetState());
        const LuaObject list = table.Get("List2");
        if (list.IsTable())
        {
            // The old keys go once the list proves to be a table, so a description without either
            // list leaves the path as it was. Entries that do not read as numbers are skipped.
            mKeys.clear();
            luaread::ForEachTableEntry(list,
                                       [this](const LuaObject& entry)
                                       {
                                           float x = 0.0f;
                                           float y = 0.0f;
                                           if (entry.Get2Numbers(x, y))
                                               AddPoint(Vector2(x, y));
                                       });
            return;
        }
    }
    LuaStackGuard keyGuard(table.GetState());
    const LuaObject list = table.Get("List3");
    if (list.IsTable())
    {
        mKeys.clear();
        luaread::ForEachTableEntry(list,
                                   [this](const LuaObject& entry)
                                   {
                                       float x = 0.0f;
                                       float y = 0.0f;
                                       float step = 0.0f;
                                       if (entry.Get3Numbers(x, y, step))
                                           AddKey(Vector2(x, y), step);
                                   });
    }
}

void Moveable::Load(const std::string& scriptFile, const std::string& tableName)
{
    luaread::ReadFileTable(scriptFile, tableName, [this](const LuaObject& table) { Load(table); });
}
