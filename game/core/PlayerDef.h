#pragma once
// PlayerDef: the player's part of the tuning asset. prefab is the template of the player
// object instantiated at each warm-up.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct PlayerDef {
    engine::Ref<engine::GameObject> prefab;

    template <class R>
    static void Reflect(R& r) {
        r.Field("prefab", &PlayerDef::prefab);
    }
};
