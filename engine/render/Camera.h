#pragma once
// A perspective camera on its object: it looks along the object's forward axis (+z) with
// the object's up (+y) at the top of the screen and its right (+x) to the right; position
// and rotation come from the transform, scale is ignored. The aspect ratio follows the
// screen (engine.Get<Screen>()).
//
// Coordinates: screen points in pixels, origin at the bottom-left corner, y up; viewport
// points in 0..1 with the same orientation. In both, z is the distance in world units in
// front of the camera along its forward axis (negative behind it).
//
// Camera::MainOf(engine) is the engine's first enabled camera marked `taggedMain`, else its
// first enabled camera, else nullptr.
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees, kept within 0.01..179
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool taggedMain = false;
    Color backgroundColor{0.12f, 0.16f, 0.22f, 1.0f};

    template <class R>
    static void Reflect(R& r) {
        r.Field("fieldOfView", &Camera::fieldOfView);
        r.Field("nearClipPlane", &Camera::nearClipPlane);
        r.Field("farClipPlane", &Camera::farClipPlane);
        r.Field("taggedMain", &Camera::taggedMain);
        r.Field("backgroundColor", &Camera::backgroundColor);
    }

    static Camera* MainOf(const Engine& engine);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World → camera space (x right, y up, z forward; no scale).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    // Camera space → clip space; depth maps near..far to −1..1.
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Ray from the near plane through a screen point (x, y in pixels; z ignored), its
    // direction away from the camera's position.
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0.0f)); }
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at viewport/screen (x, y) that lies z world units in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Clip {
        float fovRadians, nearPlane, farPlane;
    };
    // The clip settings actually used: bad values are corrected and logged once.
    Clip EffectiveClip() const;
    mutable bool warned_ = false;
};

}  // namespace engine
