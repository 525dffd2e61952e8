/*
 * Polls the island's hasSpawned flag and plays the reveal effect on its first true reading.
 * revealed_ is a latch: Start presets it from the island, Update sets it, and nothing here clears
 * it.
 */
#include "game/feedback/IslandFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/feedback/EffectsParent.h"

ENGINE_REGISTER_TYPE(IslandFeedback);

void IslandFeedback::Start() {
    if (!island.Get()) {
        engine::Log::Error("IslandFeedback on " + gameObject()->name + ": field island: no IslandSpawn");
        return;
    }
    revealed_ = island->hasSpawned;  // an island already revealed makes no sound
}

void IslandFeedback::Update() {
    const IslandSpawn* spawn = island.Get();
    if (revealed_ || !spawn || !spawn->hasSpawned) return;
    revealed_ = true;
    Tessel::FX::TryPlayInstance(fxOnReveal.Get(), transform(), EffectsParent(*this));
}
