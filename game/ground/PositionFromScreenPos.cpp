/*
 * Finds the world point under the pointer by crossing the main camera's ray with a plane built in
 * Start, which must therefore run before GetTargetPoint.
 */
#include "game/ground/PositionFromScreenPos.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/PaintableDef.h"
#include "game/ground/BasePaintable.h"

ENGINE_REGISTER_TYPE(PositionFromScreenPos);

void PositionFromScreenPos::Start() {
    const float maxHeight = GetPaintableDef(*this).maxHeight;
    const engine::Transform* t = transform();
    const glm::vec3 point = t->position() + glm::vec3(0.0f, 1.0f, 0.0f) * (maxHeight * kPlaneHeightFraction);
    // Built once, so moving or turning this object later doesn't move the plane.
    plane_ = engine::Plane(t->up(), point);
}

bool PositionFromScreenPos::GetTargetPoint(glm::vec3& position) {
    // Every failure leaves the origin here, so callers must check the result before using it.
    position = glm::vec3(0.0f);
    const engine::Camera* camera = engine::Camera::MainOf(GetEngine());
    if (!camera) return false;
    const glm::vec2 pointer = GetEngine().Get<engine::Input>().mousePosition();
    const engine::Ray ray = camera->ScreenPointToRay(pointer);
    float enter = 0;
    if (!plane_.Raycast(ray, enter)) return false;
    position = ray.GetPoint(enter);
    return true;
}
