#pragma once
// CameraFraming: keeps a section's playable width on screen whatever the screen's shape,
// on the game camera below the camera rig. The camera keeps its authored direction towards
// the rig's point and backs away along it just as far as a narrow (tall) screen needs for
// playableWidth world units to fit across at that point; a screen wide enough keeps the
// authored distance. The camera's own animator (optional) shakes it on top of that, in
// world units, when an effect asks. Runs after the rig has moved, before drawing, and
// before the autoplay bot aims its touches through the camera.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"

class CameraFraming final : public engine::Component {
public:
    static constexpr int kExecutionOrder = 900;

    engine::Ref<engine::Camera> cam;
    float playableWidth = 34;                // world units across the rig's point
    engine::Ref<engine::Animator> animator;  // optional: the camera's shake

    template <class R>
    static void Reflect(R& r) {
        r.Field("cam", &CameraFraming::cam);
        r.Field("playableWidth", &CameraFraming::playableWidth);
        r.Field("animator", &CameraFraming::animator);
    }

    // The distance from the rig's point the camera needs for a screen of `aspect` (width
    // over height): at least the authored one.
    float DistanceFor(float aspect) const;

    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec3 authoredOffset_{0.0f};  // the camera's local position as authored
};
