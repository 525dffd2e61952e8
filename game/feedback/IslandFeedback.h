#pragma once
// IslandFeedback: an island's reveal made visible and audible, on the island's object beside
// its IslandSpawn. The frame the island's runners appear (the player has drawn it) it plays
// fxOnReveal, once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gates/IslandSpawn.h"
#include "toolkit/feedback/FX.h"

class IslandFeedback final : public engine::Component {
public:
    // After the island has judged this frame.
    static constexpr int kExecutionOrder = 60;

    engine::Ref<Tessel::FX> fxOnReveal;  // template
    engine::Ref<IslandSpawn> island;

    template <class R>
    static void Reflect(R& r) {
        r.Field("fxOnReveal", &IslandFeedback::fxOnReveal);
        r.Field("island", &IslandFeedback::island);
    }

    void Start() override;
    void Update() override;

private:
    bool revealed_ = false;
};
