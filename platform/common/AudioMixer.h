#pragma once
// The software mixer behind both audio backends: buffer objects, the voices of their playing
// state, and the mix of every playing voice into 16-bit stereo at kMixRate. The backends only
// decide who pulls Mix: the real one from its audio device's callback, the test one by hand.

#include "PlatformAudio.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::mixer
{

class Voice;

// Failures a backend may ask the device to report, for the set-up paths that a real device
// rarely takes. All off by default.
struct FaultPlan
{
    bool cooperativeLevel = false;
    bool primaryBuffer = false;
    bool setFormat = false;
    bool createBuffer = false;
    // Duplications that still succeed; -1 for no limit.
    int duplicatesLeft = -1;
};

// State shared by the device and every buffer made on it; buffers keep it alive, so releasing
// the device and its buffers works in any order.
class MixerCore
{
public:
    // Sums every playing voice into frames interleaved stereo samples. Holds the voice mutex for
    // the whole mix.
    void Mix(std::int16_t* out, int frames);

    std::mutex mMutex;
    std::vector<Voice*> mVoices;
    std::vector<float> mScratch;
};

class MixerDevice : public SoundDevice
{
public:
    // faults may be null; it is read on every set-up call, so a backend may change it later.
    explicit MixerDevice(FaultPlan* faults);

    bool SetCooperativeLevel(const void* window, CooperativeLevel level) override;
    bool CreateSoundBuffer(const SoundBufferDesc& desc, SoundBuffer** buffer) override;
    bool DuplicateSoundBuffer(SoundBuffer* original, SoundBuffer** duplicate) override;
    void Release() override;

    const std::shared_ptr<MixerCore>& Core() const { return mCore; }

protected:
    ~MixerDevice() override = default;
    // Called by Release before the object goes: the backend stops pulling the mixer here.
    virtual void CloseOutput() {}

private:
    FaultPlan* mFaults;
    std::shared_ptr<MixerCore> mCore;
};

// Secondary buffers alive in the process, for leak checks in tests.
int LiveBufferCount();

} // namespace platform::mixer
