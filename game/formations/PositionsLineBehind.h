#pragma once
// PositionsLineBehind: rows of xCount positions `spacing` apart, filled from the centre
// outwards (odd indices to -x, even ones to +x); each further row is `spacing` along -y.
// xCount below 1 is treated as 1 (with a warning). Unbounded.
#include "game/formations/PositionsDef.h"

class PositionsLineBehind final : public PositionsDef {
public:
    float spacing = 0;  // world units
    int xCount = 1;     // positions per row, at least 1

    glm::vec3 GetLocalPositionIndex(int index) override;
    int GetMaxCount() override { return kUnbounded; }

    template <class R>
    static void Reflect(R& r) {
        PositionsDef::Reflect(r);
        r.Field("spacing", &PositionsLineBehind::spacing);
        r.Field("xCount", &PositionsLineBehind::xCount);
    }

private:
    bool warnedCount_ = false;
};
