#pragma once
// CoreDefProvider: holds the game's tuning asset for every CoreBehaviour below it.
#include "engine/core/Component.h"
#include "game/core/CoreDef.h"

class CoreDefProvider final : public engine::Component {
public:
    const CoreDef* coreDef = nullptr;

    template <class R>
    static void Reflect(R& r) {
        r.Field("coreDef", &CoreDefProvider::coreDef);
    }
};
