#include "game/core/CoreBehaviour.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"

// A missing provider is an authoring mistake that code cannot work around. It is logged
// with the fixed text and reported as "no tuning" rather than thrown: callers already
// handle an empty result (a provider with no asset), and a throw from a frame hook would
// end the game.
const ::CoreDef* CoreBehaviour::CoreDef() {
    if (coreDef) return coreDef;
    const CoreDefProvider* provider = gameObject()->GetComponentInParent<CoreDefProvider>(true);
    if (!provider) {
        ENGINE_FAIL(
            "Object " + gameObject()->name +
            " is a CoreBehaviour but not a child of a CoreDefProvider and cannot get a CoreDef reference");
        return nullptr;
    }
    coreDef = provider->coreDef;
    return coreDef;
}

const ::CoreDef& CoreBehaviour::Tuning() {
    static const ::CoreDef kDefaults;
    const ::CoreDef* found = CoreDef();
    return found ? *found : kDefaults;
}
