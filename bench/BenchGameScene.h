#pragma once
// The shipped game scene for a benchmark: loaded into `engine`, or the benchmark skipped
// with the reason.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/autoplay/GameScene.h"
#include "game/level/AppController.h"

inline AppController* LoadGameSceneOrSkip(engine::Engine& engine, benchmark::State& state) {
    std::string error;
    AppController* app = GameScene::Load(engine, error);
    if (!app) state.SkipWithError(error.c_str());
    return app;
}
