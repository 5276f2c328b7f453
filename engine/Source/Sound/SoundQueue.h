#pragma once
// Keeps the play field's one-shot effects from piling up: remembers the voices it started and
// never lets more than three of them play at once.

#include <deque>
#include <string>

class Sound;

class SoundQueue
{
public:
    static constexpr std::size_t kMaxVoices = 3;

    struct Entry
    {
        int channel; // -1 for none
        Sound* sound;
    };

    // Always sounds when a channel is free, cutting off the oldest remembered voice if needed.
    void Play(Sound* sound);
    void Play(const std::string& name);
    // Sounds only while fewer than three voices are remembered.
    void PlayIfFree(const std::string& name);
    // Forgets the first voice from the front that has ended; one per call.
    void Update();

    const std::deque<Entry>& GetEntries() const { return mEntries; }

private:
    // A voice on this channel of this sound has ended if the channel was free to be given again.
    void Forget(Sound* sound, int channel);

    // Front: the newest Play; back: the oldest, and the PlayIfFree entries.
    std::deque<Entry> mEntries;
};
