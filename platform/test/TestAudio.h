#pragma once
// Controls of the test backend's sound device: a mixer that nothing pulls but the test, so a
// second of audio mixes in a millisecond and its samples can be looked at; and failures of the
// device's set-up steps and buffers on demand.

#include <cstdint>
#include <vector>

namespace testplatform
{

// The next CreateSoundDevice fails (no device) while set.
void SetAudioDeviceFails(bool fails);

// Failures of the set-up steps and buffer calls of devices made from now on (and of the one open
// now). Duplications left: -1 for no limit.
struct AudioFaults
{
    bool cooperativeLevel = false;
    bool primaryBuffer = false;
    bool setFormat = false;
    bool createBuffer = false;
    int duplicatesLeft = -1;
};
void SetAudioFaults(const AudioFaults& faults);

// Back to a working device with no failures planned.
void ResetAudio();

// True while a device made by CreateSoundDevice has not been released.
bool AudioDeviceOpen();

// Mixes the next frames of the open device: interleaved stereo, 16-bit, at platform::kMixRate.
// Without an open device the result is silence, as nothing would be heard.
std::vector<std::int16_t> MixAudio(int frames);

// Secondary buffers not yet released, across every device.
int LiveSoundBuffers();

} // namespace testplatform
