/*
 * Awake captures the authored offset, and LateUpdate rebuilds the local position from it every
 * frame, so neither the scaling nor the shake accumulates.
 */
#include "game/input/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(CameraFraming);

void CameraFraming::Awake() { authoredOffset_ = transform()->localPosition(); }

float CameraFraming::DistanceFor(float aspect) const {
    const float authored = glm::length(authoredOffset_);
    const engine::Camera* c = cam.Get();
    if (!c || !(aspect > 0)) return authored;
    // Half the horizontal field of view from the vertical one and the screen's shape.
    const float tanHalfWide = std::tan(glm::radians(c->fieldOfView) / 2) * aspect;
    // For a width of 34, a 60° field and aspect 0.5, tanHalfWide is about 0.289, so the camera
    // needs 17 / 0.289 ≈ 59 units.
    return std::max(authored, playableWidth / 2 / tanHalfWide);
}

void CameraFraming::LateUpdate() {
    const engine::Camera* c = cam.Get();
    const float authored = glm::length(authoredOffset_);
    // A zero offset has no direction to back away along, and the division below would fail.
    if (!c || authored <= 0) return;
    engine::Transform* t = transform();
    t->SetLocalPosition(authoredOffset_ * (DistanceFor(c->aspect()) / authored));
    if (const engine::Animator* a = animator.Get()) {
        const glm::vec3 shake = a->Motion().position;
        if (shake != glm::vec3(0.0f)) t->SetPosition(t->position() + shake);
    }
}
