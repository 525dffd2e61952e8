#pragma once
// AtLowGroundHeight: puts its object at the height of unpainted ground
// (y = −paintableDef.maxHeight, x and z kept) once, before its first frame.
#include "game/core/CoreBehaviour.h"

class AtLowGroundHeight final : public CoreBehaviour {
public:
    // Logs an error and leaves the object where it is when no tuning is reachable.
    void FixPosition();

    void Start() override { FixPosition(); }

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
    }
};
