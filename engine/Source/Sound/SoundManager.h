#pragma once
// The engine's sound service: opens the sound device, reads sound lists (".audio" scripts) into
// named sounds, keeps one volume for music (the streamed sounds) and one for effects, silences
// both while the application is inactive, and runs the stream thread that refills every
// streamed sound's ring.

#include "PlatformAudio.h"
#include "PlatformWindow.h"
#include "Util/Singleton.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LuaObject;
class Sound;

class SoundManager : public Singleton<SoundManager>
{
public:
    // Sets up the device, reads "audiolist.audio" and starts the stream thread.
    explicit SoundManager(platform::WindowHandle window);
    ~SoundManager();

    static SoundManager* GetSingleton() { return CheckedSingleton("SoundManager"); }

    // Reads the table of that name from a sound list; a missing list is only logged.
    void LoadScript(const std::string& fileName, const std::string& tableName);
    // One sound per entry table.
    void ReadScript(const LuaObject& table);
    // Takes ownership of the sound under the name; a name already taken keeps its first sound.
    void Add(const std::string& name, Sound* sound);
    // The sound of that name, or null (a failure report when report is set, a log line else).
    Sound* GetByName(const std::string& name, bool report);

    // Type 1 is the music (streamed sounds), anything else the sounds of that type.
    float GetVolume(int type) const;
    void SetVolume(float volume, int type);

    // On deactivation and activation of the window.
    void Pause();
    void Resume();

    // Stops the stream thread, then deletes every sound.
    void Release();

    bool HasDevice() const { return mDevice != nullptr; }

    // A hook for tests: called with every name that GetByName does not find (with a device), so
    // a test can tell which names the screens ask for that no sound list holds. Empty to remove.
    using MissHook = std::function<void(const std::string& name)>;
    static void SetMissHook(MissHook hook);
    bool IsStreamThreadRunning() const { return mThread.joinable(); }

private:
    void StartStreamThread();
    void StopStreamThread();
    void StreamThread();

    platform::SoundDevice* mDevice = nullptr;
    std::map<std::string, Sound*> mSounds;
    // Shared with the stream thread: guarded by mStreamMutex.
    std::vector<Sound*> mStreamed;
    float mSoundVolume = 1.0f;
    float mMusicVolume = 1.0f;
    float mSavedSoundVolume = -100.0f;
    float mSavedMusicVolume = -100.0f;
    std::thread mThread;

    std::mutex mStreamMutex;
    std::condition_variable mWake;
    bool mStopThread = false;
};
