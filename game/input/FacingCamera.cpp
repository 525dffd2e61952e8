/*
 * Copies the camera's rotation instead of aiming at its position, so the object's place on screen
 * does not alter its facing.
 */
#include "game/input/FacingCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_TYPE(FacingCamera);

void FacingCamera::Update() {
    if (const engine::Camera* camera = engine::Camera::MainOf(GetEngine()))
        transform()->SetRotation(camera->transform()->rotation());
}
