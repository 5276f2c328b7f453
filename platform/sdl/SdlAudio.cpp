// The sound device on SDL's audio output: SDL's callback thread pulls the software mixer, and
// SDL converts the mixer's fixed 44.1 kHz stereo to whatever the hardware wants.

#include "../common/AudioMixer.h"

#include <SDL.h>

namespace platform
{

namespace
{

// Much shorter than the stream ring and than the 50 ms between refills.
constexpr int kCallbackFrames = 1024;

class SdlSoundDevice final : public mixer::MixerDevice
{
public:
    SdlSoundDevice() : MixerDevice(nullptr) {}

    bool Open()
    {
        SDL_AudioSpec want{};
        want.freq = kMixRate;
        want.format = AUDIO_S16SYS;
        want.channels = kMixChannels;
        want.samples = kCallbackFrames;
        want.callback = &SdlSoundDevice::Callback;
        want.userdata = Core().get();
        SDL_AudioSpec have{};
        mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (mDevice == 0)
            return false;
        SDL_PauseAudioDevice(mDevice, 0);
        return true;
    }

private:
    static void SDLCALL Callback(void* userdata, Uint8* stream, int length)
    {
        auto* core = static_cast<mixer::MixerCore*>(userdata);
        core->Mix(reinterpret_cast<std::int16_t*>(stream), length / (kMixChannels * 2));
    }

    void CloseOutput() override
    {
        if (mDevice != 0)
        {
            // Returns once the callback has finished for good.
            SDL_CloseAudioDevice(mDevice);
            mDevice = 0;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    ~SdlSoundDevice() override = default;

    SDL_AudioDeviceID mDevice = 0;
};

} // namespace

bool CreateSoundDevice(SoundDevice** device)
{
    if (device == nullptr)
        return false;
    *device = nullptr;
    // Without a usable driver (no sound card, no sound server) the program carries on silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    auto* sdlDevice = new SdlSoundDevice();
    if (!sdlDevice->Open())
    {
        sdlDevice->Release(); // also quits the subsystem
        return false;
    }
    *device = sdlDevice;
    return true;
}

} // namespace platform
