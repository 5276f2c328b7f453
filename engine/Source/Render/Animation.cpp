/*
 * Turns Lua tables into a frame list and a key track, and plays both over time. Read fills the
 * lists. Update then advances two separate clocks: one counts in frames and picks the source
 * rectangle, the other runs along the track and blends neighbouring keys into the current values
 * that Draw uses. DrawEx keys go before DrawScale keys, and those before DrawClip keys, in
 * reading, updating and drawing alike. The DrawFrame functions ignore both clocks and show the
 * frame the caller names.
 */
#include "Render/Animation.h"

#include "Script/LuaRead.h"

#include <cmath>

Animation::Animation(const std::string& imageName) : Sprite(imageName)
{
    InitDefaults();
}

Animation::Animation(const std::string& scriptFile, const std::string& tableName)
{
    // Defaults go first, because Read overwrites only what the table holds.
    InitDefaults();
    luaread::ReadFileTable(scriptFile, tableName, [this](const LuaObject& table) { Read(table); });
}

Animation::Animation(const LuaObject& table)
{
    InitDefaults();
    Read(table);
}

Animation::~Animation() = default;

void Animation::InitDefaults()
{
    ResetAnimation();
    mDrawClip = DrawClipKey();
    mMoveUV = Vector2();
    mTrackTime = 0.0f;
    mTrackRate = 1.0f;
}

// Puts back the playback settings and the current DrawEx and DrawScale values. The frame list, the
// key lists, the scroll, the clip value and the track clock stay as they are, so a caller that
// also wants the track from its start needs RewindTrack.
void Animation::ResetAnimation()
{
    mTrackMode = 0;
    mLoop = 0;
    mSpeed = 1.0f;
    mFrame = 0;
    mFrameTime = 0.0f;
    mDrawEx = DrawExKey();
    mDrawScale = DrawScaleKey();
}

void Animation::Read(const LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    mTrackRate = 1.0f;
    mTrackTime = 0.0f;
    // The sprite's own keys are read before the rest, because ReadAnimationTable cuts its frame
    // grid out of the source rectangle as it stands at that moment.
    SpriteBase::Read(table);

    float du = 0.0f;
    float dv = 0.0f;
    if (luaread::ReadPair(table, "MoveUV", du, dv))
        mMoveUV.Set(du, dv);
    {
        LuaStackGuard keyGuard(table.GetState());
        const LuaObject animation = table.Get("Animation");
        if (animation.IsTable())
            ReadAnimationTable(animation);
    }
    {
        LuaStackGuard keyGuard(table.GetState());
        const LuaObject keys = table.Get("DrawEx");
        if (keys.IsTable())
            ReadDrawEx(keys);
    }
    // A later kind of track is read only while the earlier kinds have no keys. A DrawEx table
    // without one usable entry therefore still lets DrawScale in.
    if (mDrawExKeys.empty())
    {
        LuaStackGuard keyGuard(table.GetState());
        const LuaObject keys = table.Get("DrawScale");
        if (keys.IsTable())
            ReadDrawScale(keys);
    }
    if (mDrawExKeys.empty() && mDrawScaleKeys.empty())
    {
        LuaStackGuard keyGuard(table.GetState());
        const LuaObject keys = table.Get("DrawClip");
        if (keys.IsTable())
            ReadDrawClip(keys);
    }
}

void Animation::ReadAnimationTable(const LuaObject& table)
{
    int columns = 1;
    int rows = 1;
    double number = 0.0;
    // Any number above zero loops; zero or less plays the list once and stays at its end.
    if (luaread::ReadNumber(table, "Loop", number))
        mLoop = number > 0.0 ? 1 : 0;
    if (luaread::ReadNumber(table, "Speed", number))
        mSpeed = static_cast<float>(number);
    if (luaread::ReadNumber(table, "FramesCols", number))
        columns = SpriteTruncate(number);
    if (luaread::ReadNumber(table, "FramesRows", number))
        rows = SpriteTruncate(number);
    // Without NumFrames the whole grid is used. The product is formed in 64 bits because two large
    // ints could overflow. A column or row number of 0 makes the count 0 and so gives no frames,
    // even though BuildFrames itself would take that 0 as 1.
    int count = 0;
    if (luaread::ReadNumber(table, "NumFrames", number))
        count = SpriteTruncate(number);
    else
        count = static_cast<int>(static_cast<long long>(columns) * rows);
    BuildFrames(static_cast<std::uint16_t>(columns), static_cast<std::uint16_t>(rows),
                static_cast<std::uint16_t>(count), mSrcRect);

    // An explicit list replaces the grid built above, even if none of its entries can be used; the
    // frame list is then empty and UpdateFrames leaves the source rectangle alone.
    LuaStackGuard keyGuard(table.GetState());
    const LuaObject list = table.Get("FramesList");
    if (list.IsTable())
    {
        mFrames.clear();
        luaread::ForEachTableEntry(list,
                                   [this](const LuaObject& entry)
                                   {
                                       Rect frame;
                                       if (entry.Get4Numbers(frame.x1, frame.y1, frame.x2, frame.y2))
                                           mFrames.push_back(frame);
                                   });
    }
}

void Animation::ReadDrawEx(const LuaObject& table)
{
    mDrawExKeys.clear();
    double number = 0.0;
    if (luaread::ReadNumber(table, "Type", number))
        mTrackMode = static_cast<std::uint8_t>(SpriteTruncate(number));
    luaread::ForEachTableEntry(table,
                               [this](const LuaObject& entry)
                               {
                                   // The order in an entry is position, scale, angle, origin,
                                   // time. An entry whose eight numbers can't be read adds no key.
                                   float n[8];
                                   if (!luaread::ReadNumbersAt(entry, n, 8))
                                       return;
                                   DrawExKey key;
                                   key.pos.Set(n[0], n[1]);
                                   key.scale.Set(n[2], n[3]);
                                   key.angle = n[4];
                                   key.origin.Set(n[5], n[6]);
                                   key.time = n[7];
                                   mDrawExKeys.push_back(key);
                                   // The current values start at the first key, so a Draw before
                                   // the first Update already has a pose to show.
                                   mDrawEx = mDrawExKeys.front();
                               });
}

// No Type is read here: UpdateTrack runs this kind of track as ping-pong whatever mTrackMode
// holds.
void Animation::ReadDrawScale(const LuaObject& table)
{
    mDrawScaleKeys.clear();
    luaread::ForEachTableEntry(
        table,
        [this](const LuaObject& entry)
        {
            DrawScaleKey key;
            if (!entry.Get5Numbers(key.pos.x, key.pos.y, key.size.x, key.size.y, key.time))
                return;
            mDrawScaleKeys.push_back(key);
            mDrawScale = mDrawScaleKeys.front();
        });
}

void Animation::ReadDrawClip(const LuaObject& table)
{
    mDrawClipKeys.clear();
    double number = 0.0;
    if (luaread::ReadNumber(table, "Type", number))
        mTrackMode = static_cast<std::uint8_t>(SpriteTruncate(number));
    luaread::ForEachTableEntry(table,
                               [this](const LuaObject& entry)
                               {
                                   // The order in an entry is position, the clip rectangle's x1,
                                   // y1, x2, y2, then the time.
                                   float n[7];
                                   if (!luaread::ReadNumbersAt(entry, n, 7))
                                       return;
                                   DrawClipKey key;
                                   key.pos.Set(n[0], n[1]);
                                   key.clip.Set(n[2], n[3], n[4], n[5]);
                                   key.time = n[6];
                                   mDrawClipKeys.push_back(key);
                                   mDrawClip = mDrawClipKeys.front();
                               });
}

// Replaces the frame list with equal cells, left to right and then down, until count is reached.
// With 4 columns, 2 rows and a count of 6, the second row gives only its first two cells. A count
// of 0 leaves the list empty.
void Animation::BuildFrames(std::uint16_t columns, std::uint16_t rows, std::uint16_t count, const Rect& area)
{
    if (columns == 0)
        columns = 1;
    if (rows == 0)
        rows = 1;
    // Integer division keeps cells on whole pixels. An area 100 wide in 3 columns gives cells of
    // 33 at offsets 0, 33 and 66, and the last pixel column belongs to no frame.
    const int cellW = SpriteTruncate(area.x2 - area.x1) / columns;
    const int cellH = SpriteTruncate(area.y2 - area.y1) / rows;
    mFrames.clear();
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            if (mFrames.size() >= count)
                return;
            const float x = area.x1 + static_cast<float>(c * cellW);
            const float y = area.y1 + static_cast<float>(r * cellH);
            mFrames.emplace_back(x, y, x + static_cast<float>(cellW), y + static_cast<float>(cellH));
        }
    }
}

void Animation::Update(float dt)
{
    if (mMoveUV.x != 0.0f || mMoveUV.y != 0.0f)
        MoveUV(mMoveUV.x * dt, mMoveUV.y * dt);
    UpdateFrames(dt);
    UpdateTrack(dt);
}

void Animation::UpdateFrames(float dt)
{
    if (mFrames.empty())
        return;
    const float n = static_cast<float>(mFrames.size());
    // The clock counts frames, not seconds: at speed 10, a dt of 0.25 moves it on by 2.5.
    mFrameTime += dt * mSpeed;
    if (mLoop != 0)
    {
        // Passing the end starts again at exactly 0; the overshoot is dropped.
        if (mFrameTime >= n)
            mFrameTime = 0.0f;
        else if (mFrameTime < 0.0f)
        {
            // Played backwards (a negative speed): wrap round to the end of the list.
            mFrameTime = std::fmod(mFrameTime, n) + n;
            // A tiny negative remainder plus n can round to n itself, which would be one past the
            // last frame.
            if (mFrameTime >= n)
                mFrameTime = 0.0f;
        }
    }
    else
    {
        // Played once, the clock stops on the last frame's number: 3.0 for four frames.
        if (mFrameTime > n - 1.0f)
            mFrameTime = n - 1.0f;
        else if (mFrameTime < 0.0f)
            mFrameTime = 0.0f;
    }
    // A time that is not a number (an endless dt) restarts the list rather than index outside it.
    if (!(mFrameTime >= 0.0f && mFrameTime < n))
        mFrameTime = 0.0f;
    // The clock is now at least 0 and below n, so dropping its fraction gives a valid index: 2.7
    // shows frame 2.
    mFrame = static_cast<std::uint16_t>(mFrameTime);
    SetSrcRect(mFrames[mFrame]);
}

namespace
{

// The last key whose time is at or below t (0 when none is), the next one, and the fraction.
template <class Key> float KeyPair(const std::vector<Key>& keys, float t, std::size_t& o, std::size_t& next)
{
    // Before the first key's time o stays 0 and the fraction is negative, so the caller extends
    // the line through the first two keys backwards. Where keys share a time, the last of them
    // wins.
    o = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        if (keys[i].time <= t)
            o = i;
    }
    // On the last key both indices are the same, so blending gives that key's values whatever the
    // fraction is.
    next = o + 1 < keys.size() ? o + 1 : o;
    float span = keys[next].time - keys[o].time;
    // Keeps the division valid for the last key and for two keys with equal times. Otherwise keys
    // at 1 and 3 with t at 1.5 give 0.5 / 2 = 0.25.
    if (span == 0.0f)
        span = 1.0f;
    return (t - keys[o].time) / span;
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t)
{
    return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

} // namespace

// Moves the track clock, handles the track's end according to the mode, then blends the two keys
// around the new time into the current values. The end is the time of the last key in the list,
// not the largest time found, so keys belong in ascending order.
void Animation::UpdateTrack(float dt)
{
    // 0 DrawEx, 1 DrawScale, 2 DrawClip: only the first track with keys plays.
    int track = -1;
    float lastTime = 0.0f;
    if (!mDrawExKeys.empty())
    {
        track = 0;
        lastTime = mDrawExKeys.back().time;
    }
    else if (!mDrawScaleKeys.empty())
    {
        track = 1;
        lastTime = mDrawScaleKeys.back().time;
    }
    else if (!mDrawClipKeys.empty())
    {
        track = 2;
        lastTime = mDrawClipKeys.back().time;
    }
    else
        return;

    const int mode = track == 1 ? 0 : mTrackMode;
    mTrackTime += dt * mTrackRate;
    if (mTrackTime >= lastTime)
    {
        // In ping-pong, a track ending at 2 that reaches 2.1 is put back to 2 with rate 0. The
        // next update still finds it at the end and sets the rate to -1, and the one after that
        // begins the way back.
        if (mode == 0)
        {
            mTrackTime = lastTime;
            // Turning round at the end: the rate steps 1, 0, -1 and no further, even over
            // frames of no time.
            mTrackRate = mTrackRate - 1.0f < -1.0f ? -1.0f : mTrackRate - 1.0f;
        }
        else if (mode == 1)
            mTrackTime = 0.0f;
        else if (mode == 2 && track == 2)
            mTrackTime = lastTime;
    }
    // Back at the start, ping-pong turns forward at once, without the step through rate 0 that the
    // far end has.
    if (mTrackTime < 0.0f && mode == 0)
    {
        mTrackTime = 0.0f;
        mTrackRate = 1.0f;
    }

    std::size_t o = 0;
    std::size_t next = 0;
    if (track == 0)
    {
        const float t = KeyPair(mDrawExKeys, mTrackTime, o, next);
        const DrawExKey& a = mDrawExKeys[o];
        const DrawExKey& b = mDrawExKeys[next];
        mDrawEx.pos = Lerp(a.pos, b.pos, t);
        mDrawEx.scale = Lerp(a.scale, b.scale, t);
        mDrawEx.angle = Lerp(a.angle, b.angle, t);
        mDrawEx.origin = Lerp(a.origin, b.origin, t);
    }
    else if (track == 1)
    {
        const float t = KeyPair(mDrawScaleKeys, mTrackTime, o, next);
        mDrawScale.pos = Lerp(mDrawScaleKeys[o].pos, mDrawScaleKeys[next].pos, t);
        mDrawScale.size = Lerp(mDrawScaleKeys[o].size, mDrawScaleKeys[next].size, t);
    }
    else
    {
        const float t = KeyPair(mDrawClipKeys, mTrackTime, o, next);
        const DrawClipKey& a = mDrawClipKeys[o];
        const DrawClipKey& b = mDrawClipKeys[next];
        mDrawClip.pos = Lerp(a.pos, b.pos, t);
        mDrawClip.clip.Set(Lerp(a.clip.x1, b.clip.x1, t), Lerp(a.clip.y1, b.clip.y1, t),
                           Lerp(a.clip.x2, b.clip.x2, t), Lerp(a.clip.y2, b.clip.y2, t));
    }
}

// Picks the track in the same order as UpdateTrack, so the values drawn are the ones being
// updated. DrawScale gets whole-number positions and sizes, the other two get floats.
void Animation::Draw()
{
    if (!mDrawExKeys.empty())
        DrawEx(mDrawEx.pos.x, mDrawEx.pos.y, mDrawEx.scale.x, mDrawEx.scale.y, mDrawEx.angle,
               mDrawEx.origin.x, mDrawEx.origin.y);
    else if (!mDrawScaleKeys.empty())
        DrawScale(SpriteTruncate(mDrawScale.pos.x), SpriteTruncate(mDrawScale.pos.y),
                  SpriteTruncate(mDrawScale.size.x), SpriteTruncate(mDrawScale.size.y));
    else if (!mDrawClipKeys.empty())
        DrawClip(mDrawClip.pos.x, mDrawClip.pos.y, mDrawClip.clip);
}

// Clamps a frame number past the end to the last frame, so with 4 frames number 9 shows frame 3.
// An empty list draws nothing; the check must come first, as size() - 1 would wrap round.
void Animation::DrawFrame(int x, int y, std::uint16_t frame)
{
    if (mFrames.empty())
        return;
    if (frame >= mFrames.size())
        frame = static_cast<std::uint16_t>(mFrames.size() - 1);
    DrawSrc(x, y, mFrames[frame]);
}

void Animation::DrawFrame(const Vector2& pos, std::uint16_t frame)
{
    DrawFrame(SpriteTruncate(pos.x), SpriteTruncate(pos.y), frame);
}

void Animation::DrawFrameEx(float x, float y, std::uint16_t frame, float scaleX, float scaleY, float angle,
                            float originX, float originY)
{
    if (mFrames.empty())
        return;
    if (frame >= mFrames.size())
        frame = static_cast<std::uint16_t>(mFrames.size() - 1);
    // This changes the sprite's own source rectangle, which stays on this frame after the call
    // until something sets it again, such as UpdateFrames.
    SetSrcRect(mFrames[frame]);
    DrawEx(x, y, scaleX, scaleY, angle, originX, originY);
}

void Animation::DrawFrameClip(float x, float y, std::uint16_t frame, const Rect& clip)
{
    if (mFrames.empty())
        return;
    if (frame >= mFrames.size())
        frame = static_cast<std::uint16_t>(mFrames.size() - 1);
    // The frame is handed to DrawClip as an argument, without the SetSrcRect call that DrawFrameEx
    // makes.
    const Rect src = mFrames[frame];
    DrawClip(x, y, src, clip);
}

Rect Animation::GetFrameRect(std::uint16_t index) const
{
    if (index >= mFrames.size())
        return Rect();
    return mFrames[index];
}

// Tracks that loop or ping-pong never end, so they count as running, as does an animation without
// DrawClip keys. In hold mode UpdateTrack stops the clock exactly on the last key's time, which
// makes the comparison below false.
bool Animation::IsRunning() const
{
    if (mDrawClipKeys.empty() || mTrackMode != 2)
        return true;
    return mTrackTime < mDrawClipKeys.back().time;
}

void Animation::CopyFrom(const Animation& other)
{
    SetBlendMode(other.GetBlendMode());
    mPos = other.mPos;
    // The mirror flags go first, so the copied rectangle's texture coordinates use them, and the
    // colour goes through SetColour, so the vertices show it: the copy looks like its template.
    mMirrorH = other.mMirrorH;
    mMirrorV = other.mMirrorV;
    SetSrcRect(other.mSrcRect);
    SetColour(other.mColour);
    // A source without frames leaves this animation's own list in place; the clock, speed and loop
    // flag below are taken over either way.
    if (!other.mFrames.empty())
        mFrames = other.mFrames;
    mMoveUV = other.mMoveUV;
    mFrame = other.mFrame;
    mFrameTime = other.mFrameTime;
    mSpeed = other.mSpeed;
    mLoop = other.mLoop;
}
