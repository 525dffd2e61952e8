#pragma once
// AtLowGroundHeight: puts its object at the height of unpainted ground
// (y = −paintableDef.maxHeight, x and z kept) once, before its first frame.
#include "game/core/CoreBehaviour.h"

class AtLowGroundHeight final : public CoreBehaviour {
public:
    // Without reachable tuning the code default maxHeight is used (after an error).
    void FixPosition();

    void Start() override { FixPosition(); }

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
    }
};
