// Mixing one second of 16 voices at the device rate, in device-sized pieces. The real-time
// budget is one second per iteration: "realtime" counts seconds of sound mixed per second.

#include "PlatformAudio.h"
#include "TestAudio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

// Sets up sixteen looping 16-bit sine voices, each with its own pitch, volume and pan, then times
// how long the test mixer needs to produce one second of them together. All the set-up comes
// before the timed loop, so the loop measures only the mixing. The benchmark argument picks the
// buffer format, and with it the mixing path.
constexpr int kVoices = 16;
constexpr int kPiece = 1024;

// resampled: stereo 22050 Hz buffers played at assorted rates (the interpolating path);
// otherwise mono buffers at the mix rate.
void BM_MixSixteenVoices(benchmark::State& state)
{
    const bool resampled = state.range(0) != 0;
    testplatform::ResetAudio();
    platform::SoundDevice* device = nullptr;
    if (!platform::CreateSoundDevice(&device))
    {
        state.SkipWithError("no sound device");
        return;
    }
    const int channels = resampled ? 2 : 1;
    const int rate = resampled ? 22050 : platform::kMixRate;
    std::vector<platform::SoundBuffer*> buffers;
    for (int v = 0; v < kVoices; ++v)
    {
        platform::SoundBufferDesc desc;
        desc.format.formatTag = platform::kWaveFormatPcm;
        desc.format.channels = static_cast<std::uint16_t>(channels);
        desc.format.samplesPerSec = static_cast<std::uint32_t>(rate);
        desc.format.bitsPerSample = 16;
        desc.format.blockAlign = static_cast<std::uint16_t>(channels * 2);
        // Stereo at 22050 Hz gives 4 * 22050 = 88200 bytes a second, the same figure as
        // bufferBytes.
        desc.format.avgBytesPerSec = desc.format.blockAlign * desc.format.samplesPerSec;
        desc.bufferBytes = static_cast<std::uint32_t>(rate * channels * 2); // one second
        platform::SoundBuffer* buffer = nullptr;
        if (!device->CreateSoundBuffer(desc, &buffer))
        {
            state.SkipWithError("buffer refused");
            return;
        }
        void* p1 = nullptr;
        void* p2 = nullptr;
        std::uint32_t n1 = 0, n2 = 0;
        // The lock starts at 0 and spans the whole buffer, so nothing wraps round and only the
        // first region is filled.
        buffer->Lock(0, desc.bufferBytes, &p1, &n1, &p2, &n2);
        auto* samples = static_cast<std::int16_t*>(p1);
        // n1 counts bytes and a sample takes two. In stereo, left and right take alternate points
        // of one sine.
        for (std::uint32_t i = 0; i < n1 / 2; ++i)
            samples[i] = static_cast<std::int16_t>(std::lrint(3000.0 * std::sin(0.01 * (v + 1) * i)));
        buffer->Unlock(p1, n1, p2, n2);
        buffer->SetVolume(-100 * v);
        buffer->SetPan(1000 * (v - kVoices / 2));
        // The rates run from 22050 for voice 0 to 37005 for voice 15.
        if (resampled)
            buffer->SetFrequency(static_cast<std::uint32_t>(rate + 997 * v));
        // Looping keeps a one-second buffer sounding however many iterations run.
        buffer->Play(platform::kPlayLooping);
        buffers.push_back(buffer);
    }

    for (auto _ : state)
    {
        for (int done = 0; done < platform::kMixRate; done += kPiece)
        {
            // The last piece is cut to what is left, so the pieces add up to exactly kMixRate.
            auto mixed = testplatform::MixAudio(std::min(kPiece, platform::kMixRate - done));
            benchmark::DoNotOptimize(mixed.data());
        }
    }
    // An iteration is one second of sound, so iterations per measured second give the speed: 5 ms
    // each would show as 200.
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

    for (platform::SoundBuffer* buffer : buffers)
        buffer->Release();
    device->Release();
}

BENCHMARK(BM_MixSixteenVoices)->Arg(0)->Arg(1)->ArgName("resampled")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
