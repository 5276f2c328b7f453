/*
 * Carries the options from the running managers into five fields, and between those fields and the
 * settings file. Save and Load take the fields in the same order with no tags in between, so a
 * change to one has to be made in the other too.
 */
#include "Settings.h"

#include "App/Application.h"
#include "GameGlobals.h"
#include "Gui/CursorManager.h"
#include "PlayerRecord.h"
#include "Sound/SoundManager.h"

void Settings::Capture(const Application& application)
{
    const SoundManager* sound = SoundManager::GetSingleton();
    const CursorManager* cursor = CursorManager::GetSingleton();
    if (sound != nullptr)
    {
        mMusicVolume = sound->GetVolume(1);
        mSoundVolume = sound->GetVolume(0);
    }
    mTips = g_tipsEnabled;
    if (cursor != nullptr)
        mSystemCursor = cursor->IsSystemCursor() ? 1 : 0;
    mWindowed = application.IsWindowed() ? 1 : 0;
}

void Settings::Save() const
{
    RecordWriter writer;
    if (!writer.Open(SettingsFilePath()))
        return;
    writer.WriteFloat(mMusicVolume);
    writer.WriteFloat(mSoundVolume);
    writer.WriteUInt8(mTips);
    writer.WriteUInt8(mSystemCursor);
    writer.WriteUInt8(mWindowed);
    writer.Close();
}

bool Settings::Load()
{
    RecordReader reader;
    if (!reader.Open(SettingsFilePath()))
        return false;
    // The chain stops at the first failed read and its result is dropped: a file of 8 bytes sets
    // both volumes, leaves the three flags as they were and still gives true.
    reader.ReadFloat(mMusicVolume) && reader.ReadFloat(mSoundVolume) && reader.ReadUInt8(mTips) &&
        reader.ReadUInt8(mSystemCursor) && reader.ReadUInt8(mWindowed);
    return true;
}
