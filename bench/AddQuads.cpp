// Quad batching throughput of the renderer on the recording device (with recording off, so
// only the renderer's own work is measured), against a plain copy of the same vertex bytes.

#include "Render/RenderData.h"
#include "Render/RenderSystem.h"
#include "Render/Texture.h"
#include "TestGraphics.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{

struct Scene
{
    Scene()
    {
        testplatform::ResetGraphics();
        testplatform::SetRecording(false);
        renderer = std::make_unique<RenderSystem>(nullptr, 800, 600, true);
        first = std::make_unique<Texture>(renderer->GetDevice());
        second = std::make_unique<Texture>(renderer->GetDevice());
    }
    ~Scene()
    {
        quads.clear();
        first.reset();
        second.reset();
        renderer.reset();
        testplatform::SetRecording(true);
    }
    // count quads; every `run` quads the texture changes.
    void Make(std::size_t count, std::size_t run)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            auto q = std::make_unique<RenderData>();
            q->Init();
            q->mTexture = (i / run) % 2 == 0 ? first.get() : second.get();
            for (unsigned v = 0; v < 4; ++v)
                q->SetData(v, static_cast<float>(i % 800), static_cast<float>(v * 10), 0.5f, 0xFFFFFFFFu, 0,
                           0);
            quads.push_back(std::move(q));
        }
    }
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<Texture> first;
    std::unique_ptr<Texture> second;
    std::vector<std::unique_ptr<RenderData>> quads;
};

void AddAll(benchmark::State& state, std::size_t run)
{
    Scene scene;
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    scene.Make(count, run);
    for (auto _ : state)
    {
        scene.renderer->BeginRender(false, nullptr);
        for (auto& q : scene.quads)
            scene.renderer->AddQuads(q.get());
        scene.renderer->EndRender();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(count * 4 * sizeof(Vertex)));
}

// One texture: a draw per 999 quads.
void BM_AddQuadsOneTexture(benchmark::State& state)
{
    AddAll(state, static_cast<std::size_t>(state.range(0)) + 1);
}

// The texture changes every 16 quads, as when sprites of a few sheets interleave.
void BM_AddQuadsTextureRuns(benchmark::State& state)
{
    AddAll(state, 16);
}

// The texture changes at every quad: the worst case, a draw per quad.
void BM_AddQuadsAlternating(benchmark::State& state)
{
    AddAll(state, 1);
}

// The limit: the same vertex bytes copied into a buffer of the vertex buffer's size.
void BM_CopyVertexBytes(benchmark::State& state)
{
    Scene scene;
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    scene.Make(count, count + 1);
    std::vector<Vertex> buffer(RenderSystem::kMaxVertices);
    for (auto _ : state)
    {
        std::size_t used = 0;
        for (auto& q : scene.quads)
        {
            if (used + 4 > RenderSystem::kMaxVertices - 4)
                used = 0;
            std::memcpy(buffer.data() + used, q->mVertexData, 4 * sizeof(Vertex));
            used += 4;
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(count * 4 * sizeof(Vertex)));
}

} // namespace

BENCHMARK(BM_AddQuadsOneTexture)->Arg(1000)->Arg(10000);
BENCHMARK(BM_AddQuadsTextureRuns)->Arg(10000);
BENCHMARK(BM_AddQuadsAlternating)->Arg(10000);
BENCHMARK(BM_CopyVertexBytes)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
