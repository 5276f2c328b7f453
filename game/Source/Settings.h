#pragma once
// The options record of "Settings.dat", 11 bytes: music and sound volumes (0 to 1), tips on, the
// system cursor instead of the animated one, windowed.

#include <cstdint>

class Application;

class Settings
{
public:
    // The live state: the volumes of the sound manager, the tips option, the cursor choice of
    // the cursor manager and the window mode of the application.
    void Capture(const Application& application);
    // Writes the record; nothing is written when the file cannot be created.
    void Save() const;
    // Reads the record; false without the file. A field the file does not hold completely keeps
    // its value.
    bool Load();

    float mMusicVolume = 0.7f;
    float mSoundVolume = 0.7f;
    std::uint8_t mTips = 1;
    std::uint8_t mSystemCursor = 1;
    std::uint8_t mWindowed = 0;
};
