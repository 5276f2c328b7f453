/*
 * Sound device of the test backend, built on the shared mixer, with samples produced when a test
 * calls MixAudio. One State object, guarded by its mutex, joins the two sides: CreateSoundDevice
 * stores the open device and its core there, CloseOutput takes them out again, and the test
 * functions read or change the same fields. Failures meant for the set-up of a device must be
 * planned before it is made.
 */
#include "TestAudio.h"

#include "../common/AudioMixer.h"

#include <memory>
#include <mutex>

namespace testplatform
{

namespace
{

class TestSoundDevice;

struct AudioState
{
    std::mutex mutex; // the open device may be pulled by a test while the engine releases it
    bool deviceFails = false;
    platform::mixer::FaultPlan faults;
    TestSoundDevice* open = nullptr;
    std::shared_ptr<platform::mixer::MixerCore> core;
};

AudioState& State()
{
    static AudioState state;
    return state;
}

class TestSoundDevice final : public platform::mixer::MixerDevice
{
public:
    // The base receives the address of the shared plan, not a copy, so the plan has to stay where
    // it is while a device lives.
    TestSoundDevice() : MixerDevice(&State().faults) {}

private:
    void CloseOutput() override
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        // A newer device may have taken the entry since; closing an older one must leave it alone.
        if (State().open == this)
        {
            State().open = nullptr;
            State().core.reset();
        }
    }

    ~TestSoundDevice() override = default;
};

} // namespace

void SetAudioDeviceFails(bool fails)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().deviceFails = fails;
}

void SetAudioFaults(const AudioFaults& faults)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    auto& plan = State().faults;
    plan.cooperativeLevel = faults.cooperativeLevel;
    plan.primaryBuffer = faults.primaryBuffer;
    plan.setFormat = faults.setFormat;
    plan.createBuffer = faults.createBuffer;
    plan.duplicatesLeft = faults.duplicatesLeft;
}

void ResetAudio()
{
    SetAudioDeviceFails(false);
    SetAudioFaults(AudioFaults{});
}

bool AudioDeviceOpen()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().open != nullptr;
}

std::vector<std::int16_t> MixAudio(int frames)
{
    std::vector<std::int16_t> out(frames > 0 ? static_cast<std::size_t>(frames) * platform::kMixChannels : 0);
    // The core is copied under the lock but mixed outside it: the shared pointer keeps it alive if
    // the device closes meanwhile, and a long mix does not hold up CloseOutput.
    std::shared_ptr<platform::mixer::MixerCore> core;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        core = State().core;
    }
    if (core != nullptr && frames > 0)
        core->Mix(out.data(), frames);
    return out;
}

int LiveSoundBuffers()
{
    return platform::mixer::LiveBufferCount();
}

} // namespace testplatform

namespace platform
{

bool CreateSoundDevice(SoundDevice** device)
{
    if (device == nullptr)
        return false;
    *device = nullptr;
    auto& state = testplatform::State();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.deviceFails)
            return false;
    }
    auto* created = new testplatform::TestSoundDevice();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.open = created;
        state.core = created->Core();
    }
    *device = created;
    return true;
}

} // namespace platform
