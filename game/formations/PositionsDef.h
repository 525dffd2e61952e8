#pragma once
// PositionsDef: a formation. Gives the i-th position of a group (0-based) as an offset in
// the anchor's frame, in world units; the caller decides whether to rotate it. GetMaxCount
// is the number of positions, or -1 when there is no end.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class PositionsDef : public engine::Component {
public:
    static constexpr int kUnbounded = -1;

    virtual glm::vec3 GetLocalPositionIndex(int index) = 0;
    virtual int GetMaxCount() = 0;

    template <class R>
    static void Reflect(R&) {}
};
