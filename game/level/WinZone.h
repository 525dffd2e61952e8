#pragma once
// WinZone: marks the win-zone template that a section places at the last point of its
// path. Reaching the goal is decided by the runners' logic from the distance to that
// point, not by this component.
#include "engine/core/Component.h"

class WinZone final : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}
};
