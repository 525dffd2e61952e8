/*
 * Update gathers the two axes and the wheel into one local vector, turns it into a world direction
 * and adds it to the position, so movement follows the object's facing.
 */
#include "game/input/CameraMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_TYPE(CameraMovement);

void CameraMovement::Update() {
    const engine::Input& input = GetEngine().Get<engine::Input>();
    const glm::vec3 local(input.GetAxis("Horizontal"), -input.mouseScrollDelta().y * zoomSpeed,
                          input.GetAxis("Vertical"));
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->TransformDirection(local * speed * Time().deltaTime));
}
