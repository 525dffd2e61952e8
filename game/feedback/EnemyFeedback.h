#pragma once
// EnemyFeedback: an enemy spotting its prey, on the enemy's object: the frame the enemy
// takes a target after having none, fxOnSpot plays above it (an alarm and a mark).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/feedback/FX.h"

class Enemy;

class EnemyFeedback final : public engine::Component {
public:
    // After the enemies have chosen their targets this frame.
    static constexpr int kExecutionOrder = 40;

    engine::Ref<Enemy> enemy;
    engine::Ref<Tessel::FX> fxOnSpot;          // template
    engine::Ref<engine::Transform> spotPlace;  // where the mark shows; the enemy when empty

    template <class R>
    static void Reflect(R& r) {
        r.Field("enemy", &EnemyFeedback::enemy);
        r.Field("fxOnSpot", &EnemyFeedback::fxOnSpot);
        r.Field("spotPlace", &EnemyFeedback::spotPlace);
    }

    void Update() override;

private:
    bool hadTarget_ = false;
};
