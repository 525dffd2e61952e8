/*
 * LateUpdate moves the rig in one of two ways: a running glide comes first and returns early,
 * otherwise damping chases the target held by CameraPositionLogic. GlideTo zeroes posVelocity, so
 * following starts from rest once the glide is over.
 */
#include "game/input/CamController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SmoothDamp.h"
#include "game/input/CameraPositionLogic.h"
#include "game/input/Player.h"

ENGINE_REGISTER_TYPE(CamController);

void CamController::Setup(CameraPositionLogic* logic, Player* p) {
    cameraLogic = logic;
    player = p;
}

void CamController::GlideTo(const glm::vec3& to, float duration) {
    posVelocity = glm::vec3(0.0f);
    // Written as a negation so that a NaN duration also jumps at once.
    if (!(duration > 0)) {
        glideDuration_ = 0;
        transform()->SetPosition(to);
        return;
    }
    glideFrom_ = transform()->position();
    glideTo_ = to;
    glideStart_ = Time().time;
    glideDuration_ = duration;
}

void CamController::LateUpdate() {
    if (glideDuration_ > 0) {
        const float t = std::min(1.0f, float(Time().time - glideStart_) / glideDuration_);
        // Smoothstep: a quarter of the way through, t = 0.25 gives 0.0625 × 2.5 ≈ 0.16, and t =
        // 0.5 gives 0.5.
        const float eased = t * t * (3.0f - 2.0f * t);
        transform()->SetPosition(glm::mix(glideFrom_, glideTo_, eased));
        if (t >= 1.0f) glideDuration_ = 0;
        return;
    }
    const CameraPositionLogic* logic = cameraLogic.Get();
    if (!logic) return;
    if (const Player* p = player.Get(); p && p->currentInput() != Player::CurrentInput::None) return;
    engine::Transform* rig = transform();
    rig->SetPosition(engine::SmoothDamp(rig->position(), logic->cameraPosition(), posVelocity, smoothTime,
                                        engine::kNoSpeedLimit, Time().deltaTime));
}
