/*
 * Registers the camera with the renderer while it is enabled and converts points between world,
 * viewport and screen space. The screen functions only scale by the pixel size and hand over to
 * the viewport ones. Both directions take their perspective from EffectiveClip and their pose from
 * cameraToWorldMatrix, so a point sent one way and back with its z returns to the same place.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

ENGINE_REGISTER_TYPE(Camera);

// TryGet lets an engine without a renderer answer nullptr.
Camera* Camera::MainOf(const Engine& engine) {
    const Renderer* renderer = engine.TryGet<Renderer>();
    return renderer ? renderer->MainCamera() : nullptr;
}

void Camera::OnEnable() { GetEngine().Get<Renderer>().Add(this); }
void Camera::OnDisable() { GetEngine().Get<Renderer>().Remove(this); }

int Camera::pixelWidth() const { return GetEngine().Get<Screen>().width(); }
int Camera::pixelHeight() const { return GetEngine().Get<Screen>().height(); }
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

// Corrects a copy and leaves the fields as authored, so the correction is repeated on each call
// while the warning comes once per camera.
Camera::Clip Camera::EffectiveClip() const {
    Clip clip{glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), nearClipPlane, farClipPlane};
    bool bad = !(fieldOfView >= 0.01f && fieldOfView <= 179.0f);
    // The near plane is settled first because the far plane is checked against it: near 0 and far
    // 0 become 0.01 and 1000.01. The negated comparisons also catch NaN.
    if (!(clip.nearPlane > 0.0f)) {
        clip.nearPlane = 0.01f;
        bad = true;
    }
    if (!(clip.farPlane > clip.nearPlane)) {
        clip.farPlane = clip.nearPlane + 1000.0f;
        bad = true;
    }
    if (bad && !warned_) {
        warned_ = true;
        Log::Warning("Camera '" + name() + "': fieldOfView " + std::to_string(fieldOfView) + ", near " +
                     std::to_string(nearClipPlane) + ", far " + std::to_string(farClipPlane) +
                     " is not a usable perspective (needs 0.01 <= fov <= 179 and 0 < near < far); "
                     "drawing with corrected values");
    }
    return clip;
}

// Built from rotation and position alone, which keeps camera-space z in world units; the fourth
// column holds the position.
glm::mat4 Camera::cameraToWorldMatrix() const {
    glm::mat4 m = glm::mat4_cast(transform()->rotation());
    m[3] = glm::vec4(transform()->position(), 1.0f);
    return m;
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

// Camera space keeps the transform's axes (x right, y up, z forward), which is a
// left-handed frame when drawn, so the projection is the left-handed one: scenes authored
// for the usual engine convention appear the same way round.
glm::mat4 Camera::projectionMatrix() const {
    Clip clip = EffectiveClip();
    return glm::perspectiveLH_NO(clip.fovRadians, aspect(), clip.nearPlane, clip.farPlane);
}

// Returns camera-space z rather than projected depth, which is what ViewportToWorldPoint expects
// back. Behind the camera w is negative and x and y come out mirrored, so check z before using
// them.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 cam = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * cam;
    // w is the depth in camera space; at the camera's own plane the point has no image.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, cam.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

// Undoes the projection by hand: half the view's height at distance 1 is tan(fov / 2), and it
// grows with depth. At 60 degrees and depth 10, viewport y = 1 lies 5.77 above the axis.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    Clip clip = EffectiveClip();
    float halfHeight = std::tan(clip.fovRadians * 0.5f);
    float depth = viewport.z;
    glm::vec3 cam{(viewport.x * 2.0f - 1.0f) * halfHeight * aspect() * depth,
                  (viewport.y * 2.0f - 1.0f) * halfHeight * depth, depth};
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(cam, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint({screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z});
}

// The caller's z is replaced by the near distance, which EffectiveClip keeps above zero, so the
// direction has a length.
Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, EffectiveClip().nearPlane});
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay({screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), 0.0f});
}

}  // namespace engine
