// One whole frame of the application shell on the test backend, with the managers that the
// start-up order creates.
#include "App/Application.h"
#include "TestPlatform.h"
#include "TestWindow.h"

#include <benchmark/benchmark.h>

namespace
{

class FrameBench : public Application
{
public:
    explicit FrameBench(benchmark::State& state) : mState(state) {}

protected:
    // Every manager exists here; the frames are measured, then start-up ends the run.
    bool OnInit() override
    {
        testplatform::SendMessage(platform::WM_ACTIVATE, platform::WA_ACTIVE);
        for (auto _ : mState)
        {
            testplatform::AdvanceCounter(16667);
            benchmark::DoNotOptimize(RunFrame());
        }
        return false;
    }

private:
    benchmark::State& mState;
};

void BM_RunFrame(benchmark::State& state)
{
    testplatform::ResetWindowing();
    testplatform::ResetClock();
    testplatform::ResetInput();
    testplatform::SetKey('R', true);
    testplatform::SetMouseButton(0, true);
    testplatform::ClearReports();
    {
        FrameBench app(state);
        app.Run("Bench", 800, 600, true, 0);
    }
    testplatform::ResetWindowing();
    // A frame that raised a failure report measured the wrong path.
    if (!testplatform::Reports().empty())
        state.SkipWithError(testplatform::Reports().front().text.c_str());
}
BENCHMARK(BM_RunFrame);

} // namespace

BENCHMARK_MAIN();
