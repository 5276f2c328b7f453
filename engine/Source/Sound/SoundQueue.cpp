#include "Sound/SoundQueue.h"

#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

#include <algorithm>

void SoundQueue::Forget(Sound* sound, int channel)
{
    // An entry that still names this channel is stale: the channel was free to be given out, so
    // its voice has ended. Left in, it would count against the three voices and, once evicted,
    // stop the new voice.
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(),
                                  [&](const Entry& entry)
                                  { return entry.sound == sound && entry.channel == channel; }),
                   mEntries.end());
}

void SoundQueue::Play(Sound* sound)
{
    if (sound == nullptr)
        return;
    const int channel = sound->Play(false);
    if (channel == -1)
        return;
    Forget(sound, channel);
    mEntries.push_front({channel, sound});
    if (mEntries.size() > kMaxVoices)
    {
        const Entry oldest = mEntries.back();
        mEntries.pop_back();
        oldest.sound->Stop(static_cast<std::uint16_t>(oldest.channel));
    }
}

void SoundQueue::Play(const std::string& name)
{
    SoundManager* manager = SoundManager::GetSingleton();
    if (manager != nullptr)
        Play(manager->GetByName(name, false));
}

void SoundQueue::PlayIfFree(const std::string& name)
{
    SoundManager* manager = SoundManager::GetSingleton();
    if (manager == nullptr)
        return;
    Sound* sound = manager->GetByName(name, false);
    if (sound == nullptr || mEntries.size() >= kMaxVoices)
        return;
    const int channel = sound->Play(false);
    if (channel != -1)
        Forget(sound, channel);
    mEntries.push_back({channel, sound});
}

void SoundQueue::Update()
{
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
    {
        if (it->channel == -1 || !it->sound->IsPlaying(static_cast<std::uint16_t>(it->channel)))
        {
            mEntries.erase(it);
            return;
        }
    }
}
