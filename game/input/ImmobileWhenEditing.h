#pragma once
// ImmobileWhenEditing: while the player paints or erases (currentInput not None), stops
// its body's horizontal motion each physics step; vertical motion (falling, snapping)
// goes on. Inert until Setup hands it the player. Runs after the movers (FollowPoints) have
// set the body's velocity for the step, so that its stop is the one that holds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class Player;

class ImmobileWhenEditing final : public engine::Component {
public:
    static constexpr int kExecutionOrder = 100;

    engine::Ref<engine::Rigidbody> body;
    engine::Ref<Player> player;

    void Setup(Player* player);
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("body", &ImmobileWhenEditing::body);
    }
};
