// Drawing cost on the CPU side. BM_RenderSectionFrame: one frame of a section (8 dynamic
// 51 × 51 tiles, 30 runners, 10 enemies, their shadows, water), with nothing changed;
// BM_RenderSectionFrameAfterDab: the same frame right after a dab changed four tiles (the
// uploads included). BM_DabUploadFourTiles: sending one dab's four changed tiles (positions,
// normals, colours and transitions; the edit itself is not timed). The GPU is drained
// outside the timed region after each iteration, so only the submitting side is measured.
#include <benchmark/benchmark.h>

#include "render/RenderBenchScene.h"

namespace {

void BM_RenderSectionFrame(benchmark::State& state) {
    render_bench::Section section;
    if (!section.ok) return state.SkipWithError("no offscreen GL context");
    section.engine.Tick();  // shaders compiled, meshes sent
    for (auto _ : state) {
        section.engine.Tick();
        state.PauseTiming();
        section.renderer.Finish();
        state.ResumeTiming();
    }
    const engine::RenderStats& stats = section.renderer.LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["bytes_uploaded"] = double(stats.bytesUploaded);
}
BENCHMARK(BM_RenderSectionFrame)->Unit(benchmark::kMillisecond);

void BM_RenderSectionFrameAfterDab(benchmark::State& state) {
    render_bench::Section section;
    if (!section.ok) return state.SkipWithError("no offscreen GL context");
    section.engine.Tick();
    float now = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int t = 0; t < 4; ++t) section.Dab(*section.tiles[t], now += 0.016f);
        state.ResumeTiming();
        section.engine.Tick();
        state.PauseTiming();
        section.renderer.Finish();
        state.ResumeTiming();
    }
    const engine::RenderStats& stats = section.renderer.LastFrameStats();
    state.counters["mesh_uploads"] = stats.meshUploads;
    state.counters["bytes_uploaded"] = double(stats.bytesUploaded);
}
BENCHMARK(BM_RenderSectionFrameAfterDab)->Unit(benchmark::kMillisecond);

void BM_DabUploadFourTiles(benchmark::State& state) {
    render_bench::Section section;
    if (!section.ok) return state.SkipWithError("no offscreen GL context");
    section.engine.Tick();
    float now = 0;
    size_t bytes = 0;
    int channels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int t = 0; t < 4; ++t) section.Dab(*section.tiles[t], now += 0.016f);
        section.engine.Tick();  // a frame between dabs, as in play (its stats reset the counts)
        for (int t = 0; t < 4; ++t) section.Dab(*section.tiles[t], now += 0.016f);
        section.renderer.Finish();
        state.ResumeTiming();
        for (int t = 0; t < 4; ++t) section.renderer.UploadIfChanged(section.tiles[t]);
        state.PauseTiming();
        bytes = section.renderer.LastFrameStats().bytesUploaded;
        channels = section.renderer.LastFrameStats().channelUploads;
        state.ResumeTiming();
    }
    state.counters["bytes_per_dab"] = double(bytes);
    state.counters["buffers_per_dab"] = channels;
}
BENCHMARK(BM_DabUploadFourTiles)->Unit(benchmark::kMicrosecond);

}  // namespace
