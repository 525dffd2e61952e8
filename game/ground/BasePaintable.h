#pragma once
// BasePaintable: what every paintable ground offers its painters: brush dabs, a reset to
// the background and a full clear. Positions in world space, radii in world units, colours
// float RGBA whose alpha is the target paint amount (0 erases).
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "game/core/CoreBehaviour.h"

class PaintableDef;

class BasePaintable : public CoreBehaviour {
public:
    virtual void ResetToBG() = 0;
    virtual void ClearCompletely() { ResetToBG(); }
    virtual void ApplyPaint(const glm::vec3& position, float radius, const engine::Color& color) = 0;

    engine::Color GetBGColor() const { return {0, 0, 0, 0}; }

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
    }
};

// The ground tuning reached through `component`'s CoreDef. Without one (no provider, no
// CoreDef or no paintableDef) the code defaults stand in, after an error naming the object.
const PaintableDef& GetPaintableDef(CoreBehaviour& component);
