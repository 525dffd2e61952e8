#pragma once
// PositionFromScreenPos: where the pointer (on phones the first touch) points in the
// world: the main camera's ray through it, met with a fixed plane 0.9 × maxHeight above
// this object along its up axis. The plane is fixed before the first frame; moving the
// object later does not move it.
#include <glm/glm.hpp>

#include "engine/render/Plane.h"
#include "game/core/CoreBehaviour.h"

class PositionFromScreenPos final : public CoreBehaviour {
public:
    static constexpr float kPlaneHeightFraction = 0.9f;  // of paintableDef.maxHeight

    const engine::Plane& m_Plane() const { return plane_; }

    // True with the point where the pointer's ray meets the plane in front of the camera;
    // false with (0, 0, 0) when there is no main camera or the ray misses the plane.
    bool GetTargetPoint(glm::vec3& position);

    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
    }

private:
    engine::Plane plane_;
};
