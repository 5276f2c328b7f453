// The play field's hot paths: one click on a full field (search, removal, gravity, refill) and
// the search for any possible move over a full field, which the play screen runs once per idle
// second. Both report their heap allocations per iteration, which should be 0.

#include "PlayField.h"
#include "FrameInput.h"
#include "GameGlobals.h"
#include "Level.h"

#include "PlatformRandom.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace
{

std::atomic<long> gAllocations{0};

class BenchInput : public FrameInput
{
public:
    Vector2 pointer;
    bool clicked = false;

    float GetDelta() const override { return 1.0f / 60.0f; }
    float GetTime() const override { return 0.0f; }
    Vector2 GetMousePos() const override { return pointer; }
    bool MouseClicked() const override { return clicked; }
};

// A full field of 19 x 14 cells with refill; kinds from the pattern, or random when it is null.
void LoadFull(PlayField& field, Level& level, int (*pattern)(int, int))
{
    std::string bytes(810, '\0');
    bytes[4] = 8;
    for (int c = 0; c < 19; ++c)
    {
        for (int r = 0; r < 14; ++r)
        {
            bytes[12 + c * 14 + r] = 1;
            bytes[278 + c * 14 + r] = static_cast<char>(pattern ? pattern(c, r) + 1 : 1);
        }
    }
    level.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &field, 7);
    field.GetFigures().SetMode(0);
}

int Checkerboard(int c, int r)
{
    return (c + r) % 2 + 1;
}

// The move search of the idle field: the largest group first, every group above 11 alike.
int FindMove(PlayField& field)
{
    for (int i = 11; i >= 2; --i)
    {
        for (int c = 0; c < 19; ++c)
        {
            for (int r = 0; r < 14; ++r)
            {
                const int n = field.GetGroupSize(c, r, true);
                if (n > i || n == -1)
                    return n;
            }
        }
    }
    return 0;
}

void BM_ClickOnFullField(benchmark::State& state)
{
    g_location = 2;
    g_level = 0;
    g_noRefill = 0;
    PlayField field;
    BenchInput input;
    Level level;
    field.Init(nullptr);
    field.SetInput(&input);
    field.SetActive(true);
    field.mFade = 1.0f;
    LoadFull(field, level, nullptr);
    g_noRefill = 0;

    // A cell of a group of three or more to click on.
    int column = -1;
    int row = -1;
    for (int c = 0; c < 19 && column < 0; ++c)
        for (int r = 0; r < 14 && column < 0; ++r)
            if (field.GetGroupSize(c, r, false) >= 3)
                column = c, row = r;
    if (column < 0)
    {
        state.SkipWithError("no group on the field");
        return;
    }
    Figure saved[Figures::kGridColumns][Figures::kGridRows];
    std::memcpy(saved, field.GetFigures().mCells, sizeof(saved));
    input.pointer = Vector2(22.0f + column * 36.0f + 18.0f, 70.0f + row * 36.0f + 18.0f);
    input.clicked = true;
    field.mFloatingTexts.reserve(4);

    long allocations = 0;
    for (auto _ : state)
    {
        std::memcpy(field.GetFigures().mCells, saved, sizeof(saved));
        field.mComboCount = 0;
        field.mComboTimer = 0.0f;
        field.mRemovalDelay = 0.0f;
        field.mFloatingTexts.clear();
        platform::SeedRandom(11);
        const long before = gAllocations.load();
        field.Update();
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(field.GetFigures().mCells);
    }
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClickOnFullField);

void BM_MoveSearch(benchmark::State& state)
{
    PlayField field;
    Level level;
    field.Init(nullptr);
    // Argument 0: a field without a move (every cell searched for every size); 1: random.
    LoadFull(field, level, state.range(0) == 0 ? Checkerboard : nullptr);
    long allocations = 0;
    int found = 0;
    for (auto _ : state)
    {
        const long before = gAllocations.load();
        found = FindMove(field);
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(found);
    }
    state.counters["group"] = found;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MoveSearch)->Arg(0)->Arg(1);

} // namespace

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// These pair with the operator new above, which takes its memory from malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

BENCHMARK_MAIN();
