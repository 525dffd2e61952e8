#include "game/input/CamController.h"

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

void CamController::LateUpdate() {
    const CameraPositionLogic* logic = cameraLogic.Get();
    if (!logic) return;
    if (const Player* p = player.Get(); p && p->currentInput() != Player::CurrentInput::None) return;
    engine::Transform* rig = transform();
    rig->SetPosition(engine::SmoothDamp(rig->position(), logic->cameraPosition(), posVelocity, smoothTime,
                                        engine::kNoSpeedLimit, Time().deltaTime));
}
