// Loading and walking a large description: a particle-like file of many emitters, each a table
// of named numbers, strings and small number lists, read the way every description reader
// reads its tables. Later readers can be compared against these figures.

#include "Script/LuaScript.h"
#include "File/FileSysManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace
{

// The text depends on the count alone, so runs are comparable. Each entry has its own image name
// and Count, and three pairs in Sizes, which is the number ReadEmitter counts. Zero emitters give
// an empty table.
std::string EmitterFile(int emitters)
{
    std::string text = "effect = {\n";
    for (int i = 0; i < emitters; ++i)
    {
        const std::string n = std::to_string(i);
        text += "  { Image = \"spark" + n + ".spr\", BlendMode = \"add\", Count = " + n +
                ", Life = 1.5, LifeVar = 0.25, Delay = 0, Duration = 2, Loop = 1, MoveParticles = 0,\n"
                "    Pos = { " +
                n +
                ", 20 }, PosVar = { 4, 4 }, Speed = 120, SpeedVar = 30, Angle = 90,"
                " AngleVar = 15, Gravity = { 0, 98 }, Spin = 0.5, SpinVar = 0.1,\n"
                "    StartColour = { 1, 0.8, 0.2, 1 }, EndColour = { 1, 0.2, 0, 0 }, StartSize = 1, EndSize "
                "= 0.2,\n"
                "    Rect = { 0, 0, 32, 32 }, Sizes = { { 0, 1 }, { 0.5, 2 }, { 1, 0 } } },\n";
    }
    return text + "}\n";
}

struct Emitter
{
    std::string image, blend;
    // One slot for each name in the keys array of ReadEmitter, in the same order. Adding a key
    // means changing this size and the loop bound there too.
    float numbers[14] = {};
    float pos[2] = {}, posVar[2] = {}, gravity[2] = {};
    float start[4] = {}, end[4] = {}, rect[4] = {};
    int sizes = 0;
};

// The walker must run on the same Lua state as the entry, because the Sizes table is passed to it
// by stack index. The caller guards the stack around this call.
void ReadEmitter(LuaScript& walker, const LuaObject& entry, Emitter& out)
{
    LuaObject image = entry.Get("Image");
    // The type is tested before converting, so a missing or differently typed key leaves the
    // default in place. The number loop below does the same.
    if (image.IsString())
        out.image = image.ToString();
    LuaObject blend = entry.Get("BlendMode");
    if (blend.IsString())
        out.blend = blend.ToString();
    // The position here picks the slot: Count goes to numbers[0] and EndSize to numbers[13].
    const char* keys[] = {"Count",    "Life",          "LifeVar",   "Delay",    "Duration",
                          "Loop",     "MoveParticles", "Speed",     "SpeedVar", "Angle",
                          "AngleVar", "Spin",          "StartSize", "EndSize"};
    for (int k = 0; k < 14; ++k)
    {
        LuaObject value = entry.Get(keys[k]);
        if (value.IsNumber())
            out.numbers[k] = static_cast<float>(value.ToNumber());
    }
    entry.Get("Pos").Get2Numbers(out.pos[0], out.pos[1]);
    entry.Get("PosVar").Get2Numbers(out.posVar[0], out.posVar[1]);
    entry.Get("Gravity").Get2Numbers(out.gravity[0], out.gravity[1]);
    entry.Get("StartColour").Get4Numbers(out.start[0], out.start[1], out.start[2], out.start[3]);
    entry.Get("EndColour").Get4Numbers(out.end[0], out.end[1], out.end[2], out.end[3]);
    entry.Get("Rect").Get4Numbers(out.rect[0], out.rect[1], out.rect[2], out.rect[3]);

    LuaObject sizes = entry.Get("Sizes");
    // Nil as the first key starts a Lua table walk. Each Next takes the key from the top and
    // pushes the following key and its value; at the end it pushes nothing, so no key is left
    // behind.
    walker.PushNil();
    while (walker.Next(sizes.GetStackIndex()) != 0)
    {
        {
            // The inner block ends the guard before Pop runs, so the value is on top again.
            // Otherwise Pop could remove a leftover and Next would be handed something that is not
            // the key.
            LuaStackGuard keyGuard(walker);
            float t = 0, s = 0;
            if (walker.MakeObject(walker.GetTop()).Get2Numbers(t, s))
                ++out.sizes;
        }
        walker.Pop();
    }
}

// Returns the number of size pairs read, three per emitter: 30 for the file of ten. The caller
// feeds it to DoNotOptimize, so the reading cannot be dropped as unused.
int ReadFile(const char* name)
{
    LuaScript script;
    script.Load(name, true);
    LuaObject table = script.GetGlobal("effect");
    // Set after the table is fetched, so the table's stack index stays valid for the whole walk.
    LuaStackGuard guard(script);
    int read = 0;
    // Shares the script's state instead of opening its own, so both work on one stack.
    LuaScript walker(script.GetState());
    walker.PushNil();
    while (walker.Next(table.GetStackIndex()) != 0)
    {
        {
            LuaStackGuard entryGuard(walker);
            LuaObject entry = walker.MakeObject(walker.GetTop());
            if (entry.IsTable())
            {
                Emitter emitter;
                ReadEmitter(walker, entry, emitter);
                read += emitter.sizes;
            }
        }
        // Removes the value and keeps the key, which the next Next call needs.
        walker.Pop();
    }
    return read;
}

// A folder of its own holding the generated files, with the file system started in it.
class Fixture
{
public:
    Fixture()
    {
        std::random_device seed;
        mFolder = fs::temp_directory_path() / ("brannox-bench-" + std::to_string(seed()));
        fs::create_directories(mFolder / "media");
        for (int count : {10, 100, 1000})
            std::ofstream(mFolder / "media" / ("effect" + std::to_string(count) + ".particle"),
                          std::ios::binary)
                << EmitterFile(count);
        mPrevious = fs::current_path();
        fs::current_path(mFolder);
        mFiles = new FileSysManager();
        // The fixture creates just the media folder, so the generated files are found through the
        // second path.
        mFiles->AddPath("fsdata");
        mFiles->AddPath("media");
    }
    ~Fixture()
    {
        // The manager goes while its folder still exists and is current. Removal uses the error
        // code form, so a failed clean-up does not throw out of the destructor.
        delete mFiles;
        fs::current_path(mPrevious);
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

private:
    fs::path mFolder, mPrevious;
    FileSysManager* mFiles = nullptr;
};

Fixture& Files()
{
    // Built on the first call and kept until the program exits, so the benchmarks share one set of
    // files, and the scratch folder stays the working folder in between.
    static Fixture fixture;
    return fixture;
}

void BM_LoadAndWalkEmitters(benchmark::State& state)
{
    // Called before the loop to keep generating the files out of the timing.
    Files();
    const std::string name = "effect" + std::to_string(state.range(0)) + ".particle";
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFile(name.c_str()));
    // Counted in emitters, so the rates for 10, 100 and 1000 can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadAndWalkEmitters)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The search and the whole-file read alone, for the same files.
void BM_FindFileData(benchmark::State& state)
{
    Files();
    const std::string name = "effect" + std::to_string(state.range(0)) + ".particle";
    std::int64_t bytes = 0;
    for (auto _ : state)
    {
        // New in each iteration, so obtaining and releasing the contents is measured with the
        // search.
        FileData data;
        benchmark::DoNotOptimize(FileSysManager::GetSingleton()->FindFileData(name, data, "rb"));
        bytes += data.GetSize();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_FindFileData)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A state of its own, opened with the data libraries, per reader.
void BM_NewState(benchmark::State& state)
{
    // Both the opening and the closing of the state fall inside the iteration.
    for (auto _ : state)
    {
        LuaScript script;
        benchmark::DoNotOptimize(script.GetState());
    }
}
BENCHMARK(BM_NewState);

} // namespace

BENCHMARK_MAIN();
