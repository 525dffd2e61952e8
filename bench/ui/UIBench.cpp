// The UI's cost on the CPU side, on a screen of 40 elements: 20 images (two of them
// filled gauges), 10 fixed labels and 10 labels whose text changes every frame, as
// counters do. BM_UIScreenFrame: one whole frame (texts set, layout, geometry, the draw
// submitted) in an offscreen window; the GPU is drained outside the timed region.
// BM_UIScreenLayout: the same frame's layout and geometry alone, with no window.
// BM_UIScreenBuild: instantiating the screen from its template and laying it out once.
// Counters: glyph_uploads (glyph images sent to the GPU since start, one per new glyph)
// and uploads_per_frame in the timed frames, which stays 0 once every digit is in the atlas.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace {

engine::GameObject* Element(engine::Engine& engine, engine::Transform* parent, int index) {
    engine::GameObject* go = engine.CreateGameObject("E" + std::to_string(index), parent);
    auto* r = go->AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = {0, 1};
    r->pivot = {0, 1};
    r->anchoredPosition = {40.0f + float(index % 2) * 520, -40.0f - float(index / 2) * 90};
    r->sizeDelta = {480, 80};
    return go;
}

struct Screen {
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    std::vector<engine::Label*> counters;
    bool ok = true;

    explicit Screen(bool window) {
        if (window) {
            auto& renderer = engine.Get<engine::Renderer>();
            renderer.showFrameTime = false;
            engine::WindowOptions options;
            options.offscreen = true;
            options.vsync = false;
            ok = renderer.OpenWindow(options);
            engine.CreateGameObject("Camera")->AddComponent<engine::Camera>();
        }
        root = Build(engine);
        for (engine::Label* l : root->GetComponentsInChildren<engine::Label>())
            if (l->gameObject()->name.back() % 2 == 0) counters.push_back(l);
    }

    static engine::GameObject* Build(engine::Engine& engine, engine::Transform* parent = nullptr) {
        engine::GameObject* root = engine.CreateGameObject("Screen", parent);
        root->AddComponent<engine::Canvas>();
        for (int i = 0; i < 20; ++i) {
            auto* image = Element(engine, root->transform(), i)->AddComponent<engine::UIImage>();
            image->color = {0.2f, 0.3f, 0.6f, 1};
            if (i < 2) {
                image->imageType = engine::UIImage::Type::Filled;
                image->fillMethod =
                    i == 0 ? engine::UIImage::FillMethod::Horizontal : engine::UIImage::FillMethod::Radial360;
                image->SetFillAmount(0.37f);
            }
        }
        for (int i = 20; i < 40; ++i) {
            auto* label = Element(engine, root->transform(), i)->AddComponent<engine::Label>();
            label->fontSize = 48;
            label->effect = i % 4 == 0 ? engine::TextEffect::Outline : engine::TextEffect::None;
            label->SetText(i % 2 == 0 ? "0" : "Coins – Münzen – Монеты");
        }
        return root;
    }

    void Change(long frame) {
        for (size_t i = 0; i < counters.size(); ++i)
            counters[i]->SetText(std::to_string(frame * 37 + long(i) * 1001));
    }
};

void BM_UIScreenFrame(benchmark::State& state) {
    Screen screen(true);
    if (!screen.ok) return state.SkipWithError("no offscreen GL context");
    for (long f = 0; f < 3; ++f) {  // every digit once, so that the atlas has them all
        screen.Change(f);
        screen.engine.Tick();
    }
    engine::UISystem& ui = screen.engine.Get<engine::UISystem>();
    auto& renderer = screen.engine.Get<engine::Renderer>();
    const int before = ui.Stats().glyphUploads;
    long frame = 3;
    for (auto _ : state) {
        screen.Change(frame++);
        screen.engine.Tick();
        state.PauseTiming();
        renderer.Finish();
        state.ResumeTiming();
    }
    state.counters["glyph_uploads"] = ui.Stats().glyphUploads;
    state.counters["uploads_per_frame"] = double(ui.Stats().glyphUploads - before) / double(frame - 3);
    state.counters["draw_calls"] = ui.Stats().drawCalls;
    state.counters["vertices"] = ui.Stats().vertices;
}
BENCHMARK(BM_UIScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_UIScreenLayout(benchmark::State& state) {
    Screen screen(false);
    engine::UISystem& ui = screen.engine.Get<engine::UISystem>();
    ui.Rebuild();
    long frame = 0;
    for (auto _ : state) {
        screen.Change(frame++);
        ui.Rebuild();
    }
    state.counters["rebuilt_per_frame"] = ui.Stats().meshRebuilds;
}
BENCHMARK(BM_UIScreenLayout)->Unit(benchmark::kMicrosecond);

void BM_UIScreenBuild(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject* prototype = Screen::Build(engine, engine.PrototypeRoot());
    engine::UISystem& ui = engine.Get<engine::UISystem>();
    for (auto _ : state) {
        engine::GameObject* copy = engine.Instantiate(*prototype);
        copy->SetActive(true);
        ui.Rebuild();
        state.PauseTiming();
        engine.DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UIScreenBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
