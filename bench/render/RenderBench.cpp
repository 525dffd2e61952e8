// Drawing cost on the CPU side. BM_RenderSectionFrame: one frame of a section (8 dynamic
// 51 × 51 tiles, 30 runners, 10 enemies, their shadows, water), with nothing changed;
// BM_RenderSectionFrameAfterDab: the same frame right after a dab changed four tiles (the
// uploads included). BM_DabUploadFourTiles: sending one dab's four changed tiles (positions,
// normals, colours and transitions; the edit itself is not timed). The GPU is drained
// outside the timed region after each iteration, so only the submitting side is measured.
//
// BM_CrossingDraw: the shipped straight crossing with 50 followers, drawn offscreen while
// the file crosses: /batching:0 draws each object on its own, /batching:1 draws the
// objects that share a mesh and material in one instanced draw. Printed: draw calls and
// objects drawn per frame, the main thread's CPU time of the draw (the renderer's render
// hook), the GPU drained outside it, and the wall time of its steps: collect, sort and
// batch (prepare_ms), then the draws (submit_ms). With a software GL (llvmpipe) the
// vertex shading runs on the calling thread, inside the draws.
#include <benchmark/benchmark.h>

#include "ThreadCpuTime.h"
#include "render/RenderBenchScene.h"
#include "runners/PlayedCrossing.h"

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

void BM_CrossingDraw(benchmark::State& state) {
    crossing_bench::PlayedCrossing play(47);  // the section's own three followers plus 47
    if (play.Broken(state)) return;
    engine::Renderer& renderer = play.engine.Get<engine::Renderer>();
    renderer.showFrameTime = false;
    renderer.batching = state.range(0) != 0;
    engine::WindowOptions window;
    window.offscreen = true;
    if (!renderer.OpenWindow(window)) return state.SkipWithError("no offscreen GL context");
    if (!play.UntilFileFormed(50)) return state.SkipWithError("the runners never formed one file");
    double cpuMs = 0, prepareMs = 0, submitMs = 0;
    int64_t drawCalls = 0, objects = 0, frames = 0;
    for (auto _ : state) {
        play.engine.Tick(crossing_bench::kFrame);  // the game moves on (and draws once)
        renderer.Finish();
        const double start = ThreadCpuMs();
        renderer.OnRender();
        const double spent = ThreadCpuMs() - start;
        renderer.Finish();
        state.SetIterationTime(spent * 1e-3);
        cpuMs += spent;
        drawCalls += renderer.LastFrameStats().drawCalls;
        objects += renderer.LastFrameStats().objects;
        prepareMs += renderer.LastFrameStats().prepareMs;
        submitMs += renderer.LastFrameStats().submitMs;
        ++frames;
    }
    state.counters["draw_calls"] = double(drawCalls) / double(frames);
    state.counters["objects"] = double(objects) / double(frames);
    state.counters["draw_cpu_ms"] = cpuMs / double(frames);
    state.counters["prepare_ms"] = prepareMs / double(frames);
    state.counters["submit_ms"] = submitMs / double(frames);
}
BENCHMARK(BM_CrossingDraw)
    ->ArgName("batching")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
