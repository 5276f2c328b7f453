/*
 * Reads typed text lines from a Lua list and reveals them one character per tick. TypeIntroLines
 * keeps nothing between calls: line index, character count and timer belong to the caller, who
 * must pass the same ones each frame. That lets one function serve several texts.
 */
#include "Intro.h"

#include "Script/LuaObject.h"
#include "Script/LuaRead.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

std::int32_t g_introTypedChars = 0;
float g_introTypeTimer = 0.0f;

void ReadIntroLines(const LuaObject& list, Array<IntroLine>& lines)
{
    // Declared outside the callback so that an entry lacking a field keeps the previous entry's
    // value.
    std::string caption;
    Vector2 pos(0.0f, 0.0f);
    luaread::ForEachTableEntry(list,
                               [&](const LuaObject& entry)
                               {
                                   luaread::ReadString(entry, "Caption", caption);
                                   luaread::ReadPair(entry, "Pos", pos.x, pos.y);
                                   IntroLine line;
                                   line.mCaption = caption;
                                   line.mPos = pos;
                                   lines.Add(line);
                               });
}

bool TypeIntroLines(Array<IntroLine>& lines, std::int32_t& lineIndex, std::int32_t& typed, float& timer,
                    float dt)
{
    timer += dt;
    if (timer <= kIntroTickSeconds)
        return false;
    timer = 0.0f;
    if (lineIndex < 0 || static_cast<unsigned>(lineIndex) >= lines.mUsed)
        return false;
    IntroLine& line = lines.mData[lineIndex];
    const std::size_t length = line.mCaption.size();
    const std::size_t shown = typed < 0 ? 0 : static_cast<std::size_t>(typed);
    line.mShown = shown < length ? line.mCaption.substr(0, shown) : line.mCaption;
    if (typed == 0)
    {
        if (SoundManager* sounds = SoundManager::GetSingleton())
            if (Sound* sound = sounds->GetByName("intro_text1", false))
                sound->Play(false);
    }
    // A line takes one tick more than it has characters: "Hi" shows "", "H" and "Hi", then typed
    // is 3 and the next line is due. An empty caption passes in one tick.
    ++typed;
    if (static_cast<std::size_t>(typed) > length)
    {
        ++lineIndex;
        typed = 0;
    }
    return true;
}
