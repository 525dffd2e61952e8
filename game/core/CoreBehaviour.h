#pragma once
// CoreBehaviour: base of the game's components that read tuning values. CoreDef() finds
// the tuning asset through the nearest CoreDefProvider on this object or an ancestor and
// caches it.
#include "engine/core/Component.h"

class CoreDef;

class CoreBehaviour : public engine::Component {
public:
    bool forceTryGetCore = false;        // set by editing visualisers; the lookup ignores it
    const ::CoreDef* coreDef = nullptr;  // cache, empty until a lookup succeeds

    // The tuning asset, or nullptr: when no CoreDefProvider is above this object an error
    // is logged (and nothing cached); a provider with an empty field gives nullptr too.
    const ::CoreDef* CoreDef();
    // The tuning asset, or a default-valued one where CoreDef() finds none.
    const ::CoreDef& Tuning();

    template <class R>
    static void Reflect(R& r) {
        r.Field("forceTryGetCore", &CoreBehaviour::forceTryGetCore);
    }
};
