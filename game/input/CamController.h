#pragma once
// CamController: on the camera rig; after every frame's routines it eases the rig towards
// the section's camera target (critically damped, smoothTime seconds, no speed limit).
// While the player paints or erases (currentInput not None) the rig holds still and the
// smoothing velocity is kept, so it resumes smoothly when the finger lifts. A glide
// (between two sections) carries the rig to a given point over a given time instead,
// easing in and out; following resumes from rest where it ends.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class CameraPositionLogic;
class Player;

class CamController final : public engine::Component {
public:
    float smoothTime = 0.2f;  // seconds
    engine::Ref<CameraPositionLogic> cameraLogic;
    glm::vec3 posVelocity{0.0f};
    engine::Ref<Player> player;
    engine::Ref<engine::Camera> cam;  // the rig's camera; not used for following

    void Setup(CameraPositionLogic* cameraLogic, Player* player);
    // From where the rig is to `to` (world) over `duration` seconds of game time; a
    // duration of 0 or less puts it there at once.
    void GlideTo(const glm::vec3& to, float duration);
    bool Gliding() const { return glideDuration_ > 0; }

    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("smoothTime", &CamController::smoothTime);
        r.Field("cam", &CamController::cam);
    }

private:
    glm::vec3 glideFrom_{0.0f}, glideTo_{0.0f};
    double glideStart_ = 0;    // game time
    float glideDuration_ = 0;  // 0: not gliding
};
