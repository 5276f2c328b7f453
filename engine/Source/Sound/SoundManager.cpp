/*
 * Builds sounds from Lua tables, finds them by name and sets their volume by group, while a thread
 * refills the streams. A sound goes from ReadScript through Add into mSounds, which owns it, and a
 * stream into mStreamed as well, the one container the thread walks. Code that needs both locks
 * takes mStreamMutex first and the sound's own mutex inside it; the reverse order could deadlock.
 * Shutdown joins the thread, then deletes the sounds, then releases the device their buffers came
 * from.
 */
#include "Sound/SoundManager.h"

#include "PlatformTime.h"
#include "Script/LuaScript.h"
#include "Sound/Sound.h"
#include "Util/DataFault.h"
#include "Util/EngineLog.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace
{

// Must stay well below the length of a stream's ring, or the play cursor could lap the write
// position unseen. At 176400 bytes a second a step refills about 8820 of 131072 bytes.
constexpr std::chrono::milliseconds kStreamPeriod(50);

SoundManager::MissHook& Misses()
{
    static SoundManager::MissHook hook;
    return hook;
}

// A string field, or the empty string when it is missing, not a string or empty.
std::string ReadString(const LuaObject& entry, const char* key)
{
    const LuaObject value = entry.Get(key);
    if (!value.IsString())
        return std::string();
    const char* text = value.ToString();
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

SoundManager::SoundManager(platform::WindowHandle window)
{
    if (!platform::CreateSoundDevice(&mDevice) || mDevice == nullptr)
    {
        mDevice = nullptr;
        EngineLog("Error DirectSoundCreate8");
        return;
    }
    // A failure from here on keeps the device but leaves the list unread and the stream thread
    // unstarted.
    if (!mDevice->SetCooperativeLevel(window, platform::CooperativeLevel::Priority))
    {
        EngineLog("Error SetCooperativeLevel");
        return;
    }
    platform::SoundBufferDesc primaryDesc;
    primaryDesc.flags = platform::kBufferPrimary;
    platform::SoundBuffer* primary = nullptr;
    if (!mDevice->CreateSoundBuffer(primaryDesc, &primary) || primary == nullptr)
    {
        EngineLog("Error CreateSoundBuffer");
        return;
    }
    platform::WaveFormat format;
    format.formatTag = platform::kWaveFormatPcm;
    format.channels = 2;
    format.samplesPerSec = 44100;
    format.bitsPerSample = 16;
    format.blockAlign = 4;
    format.avgBytesPerSec = 176400;
    const bool formatSet = primary->SetFormat(format);
    primary->Release();
    if (!formatSet)
    {
        EngineLog("Error SetFormat");
        return;
    }

    // Lets the new device settle before the first buffers.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    mSoundVolume = 0.0f;
    mMusicVolume = 0.0f;

    LoadScript("audiolist.audio", "audiolist");
    StartStreamThread();
}

SoundManager::~SoundManager()
{
    Release();
    if (mDevice != nullptr)
        mDevice->Release();
    mDevice = nullptr;
}

void SoundManager::LoadScript(const std::string& fileName, const std::string& tableName)
{
    if (mDevice == nullptr)
        return;
    LuaScript script;
    script.Load(fileName, false);
    EngineLog(fileName + "," + tableName);
    LuaStackGuard guard(script);
    const LuaObject table = script.GetGlobal(tableName);
    if (table.IsTable())
        ReadScript(table);
}

void SoundManager::ReadScript(const LuaObject& table)
{
    // The key stays on the stack between rounds: Next replaces it with the following key and its
    // value, and the Pop at the end takes only the value. The nil asks for the first key.
    LuaScript walker(table.GetState());
    walker.PushNil();
    while (walker.Next(table.GetStackIndex()) != 0)
    {
        const LuaObject entry = walker.MakeObject(walker.GetTop());
        if (entry.IsTable())
        {
            // Ends with this block, before the Pop, which must find the entry itself on top of the
            // stack.
            LuaStackGuard entryGuard(walker);

            const std::string name = ReadString(entry, "Name");
            if (name.empty())
                REPORT_ENGINE("Name='' (SoundManager::ReadScript)");
            const std::string file = ReadString(entry, "File");
            if (file.empty())
                REPORT_ENGINE("file='' (SoundManager::ReadScript)");

            int cache = 1;
            const LuaObject cacheValue = entry.Get("Cache");
            if (cacheValue.IsNumber())
                cache = cacheValue.ToInt();
            int type = 0;
            const LuaObject typeValue = entry.Get("Type");
            // Anything but exactly 1, such as 2 or 1.5, becomes type 0, so SetVolume for types 0
            // and 1 reaches both groups.
            if (typeValue.IsNumber() && typeValue.ToNumber() == 1.0)
                type = 1;

            auto* sound = new Sound(mDevice, file, type, cache);

            const LuaObject volume = entry.Get("Volume");
            if (volume.IsNumber())
            {
                const auto value = static_cast<float>(volume.ToNumber());
                // The value becomes both the channels' own volume and the first master volume, so
                // 0.5 plays at 0.5 x 0.5 = 0.25 until the manager's SetVolume replaces the master.
                sound->SetVolume(value, 1.0f, 1.0f);
                sound->SetMasterVolume(value);
            }
            const LuaObject frequency = entry.Get("Frequency");
            if (frequency.IsNumber())
                sound->SetSpeed(static_cast<float>(frequency.ToNumber()));
            const LuaObject pan = entry.Get("Pan");
            if (pan.IsNumber())
                sound->SetPan(static_cast<float>(pan.ToNumber()));

            // Comes last, since Add may delete the sound or hand it to the stream thread.
            Add(name, sound);
        }
        walker.Pop();
    }
}

void SoundManager::Add(const std::string& name, Sound* sound)
{
    if (mDevice == nullptr)
        return;
    if (sound == nullptr)
    {
        REPORT_ENGINE("sound==NULL (SoundManager::Add)");
        return;
    }
    EngineLog("Load Sound: " + name);
    if (mSounds.count(name) != 0)
    {
        REPORT_ENGINE("File with the name " + name + " already exists." + " (SoundManager::Add)");
        // No one could reach it by name; it is not kept, nor streamed.
        delete sound;
        return;
    }
    mSounds[name] = sound;
    if (sound->IsStreamed())
    {
        std::lock_guard<std::mutex> lock(mStreamMutex);
        mStreamed.push_back(sound);
    }
}

Sound* SoundManager::GetByName(const std::string& name, bool report)
{
    if (mDevice == nullptr)
        return nullptr;
    const auto found = mSounds.find(name);
    if (found != mSounds.end())
        return found->second;
    if (Misses())
        Misses()(name);
    if (report)
        REPORT_ENGINE("File not found " + name + " (SoundManager::GetByName)");
    else
    {
        EngineLog("File not found: " + name);
        DataFault(name, "no sound of that name in the sound lists");
    }
    return nullptr;
}

void SoundManager::SetMissHook(MissHook hook)
{
    Misses() = std::move(hook);
}

float SoundManager::GetVolume(int type) const
{
    return type == 1 ? mMusicVolume : mSoundVolume;
}

void SoundManager::SetVolume(float volume, int type)
{
    if (type == 1)
    {
        mMusicVolume = volume;
        std::lock_guard<std::mutex> lock(mStreamMutex);
        for (Sound* sound : mStreamed)
            sound->SetMasterVolume(volume);
        return;
    }
    mSoundVolume = volume;
    for (const auto& entry : mSounds)
    {
        if (entry.second->GetType() == type)
            entry.second->SetMasterVolume(volume);
    }
}

void SoundManager::Pause()
{
    // Saved values below 0 mean not paused. A second Pause keeps the first pair, as saving again
    // would store the zeros set below and Resume would restore silence.
    if (!(mSavedSoundVolume >= 0.0f && mSavedMusicVolume >= 0.0f))
    {
        mSavedSoundVolume = mSoundVolume;
        mSavedMusicVolume = mMusicVolume;
    }
    SetVolume(0.0f, 0);
    SetVolume(0.0f, 1);
}

void SoundManager::Resume()
{
    if (mSavedSoundVolume < 0.0f || mSavedMusicVolume < 0.0f)
        return;
    // Overwrites any volume set during the pause. The -100 marks then make a second Resume do
    // nothing.
    SetVolume(mSavedSoundVolume, 0);
    SetVolume(mSavedMusicVolume, 1);
    mSavedSoundVolume = -100.0f;
    mSavedMusicVolume = -100.0f;
}

void SoundManager::Release()
{
    // No sound goes while the thread can still reach it.
    StopStreamThread();
    {
        std::lock_guard<std::mutex> lock(mStreamMutex);
        mStreamed.clear();
    }
    for (auto& entry : mSounds)
        delete entry.second;
    mSounds.clear();
}

void SoundManager::StartStreamThread()
{
    {
        std::lock_guard<std::mutex> lock(mStreamMutex);
        mStopThread = false;
    }
    mThread = std::thread(&SoundManager::StreamThread, this);
}

void SoundManager::StopStreamThread()
{
    if (!mThread.joinable())
        return;
    {
        // Set under the mutex, so the thread cannot miss it between testing the flag and falling
        // asleep.
        std::lock_guard<std::mutex> lock(mStreamMutex);
        mStopThread = true;
    }
    mWake.notify_all();
    // Joined with the mutex free, because the thread needs it to wake up and see the flag.
    mThread.join();
}

void SoundManager::StreamThread()
{
    platform::SetCurrentThreadPriority(platform::ThreadPriority::TimeCritical);
    std::unique_lock<std::mutex> lock(mStreamMutex);
    while (!mStopThread)
    {
        // The list lock is held across the step, so the main thread cannot grow the list
        // meanwhile; each sound takes its own lock inside.
        for (Sound* sound : mStreamed)
            sound->UpdateStream();
        // Gives up the mutex while it sleeps, which is when Add, SetVolume and StopStreamThread
        // get their turn; a stop ends the wait early.
        mWake.wait_for(lock, kStreamPeriod, [this] { return mStopThread; });
    }
}
