#include "game/level/InputController.h"

#include "engine/input/Input.h"
#include "game/core/CoreDef.h"
#include "game/core/IInputsListener.h"
#include "toolkit/ui/UIUtils.h"

ENGINE_REGISTER_TYPE(InputController);

namespace {
bool FirstTouchIn(const engine::Input& input, std::initializer_list<engine::TouchPhase> phases) {
    if (input.touchCount() < 1) return false;
    engine::TouchPhase phase = input.GetTouch(0).phase;
    for (engine::TouchPhase p : phases)
        if (phase == p) return true;
    return false;
}
}  // namespace

glm::vec2 InputController::GetTouchPos() const {
    const engine::Input& input = GetEngine().Get<engine::Input>();
    return input.touchCount() > 0 ? input.GetTouch(0).position : glm::vec2(0.0f);
}

bool InputController::TouchDown() const {
    return FirstTouchIn(GetEngine().Get<engine::Input>(), {engine::TouchPhase::Began});
}

bool InputController::TouchHold() const {
    return FirstTouchIn(GetEngine().Get<engine::Input>(),
                        {engine::TouchPhase::Moved, engine::TouchPhase::Stationary});
}

bool InputController::TouchUp() const {
    return FirstTouchIn(GetEngine().Get<engine::Input>(), {engine::TouchPhase::Ended});
}

bool InputController::TouchCanceled() const {
    return FirstTouchIn(GetEngine().Get<engine::Input>(), {engine::TouchPhase::Canceled});
}

// Fetched for every event: the state may have changed since the down.
IInputsListener* InputController::Listener() const {
    CoreController* c = core.Get();
    return c ? c->GetCurrentInputsListener() : nullptr;
}

void InputController::Update() {
    glm::vec2 pos = GetTouchPos();
    glm::vec3 screenPos(pos, 0.0f);
    if (!Tessel::UI::UIUtils::IsInputBlocked(GetEngine(), pos) && TouchDown()) {
        // A touch nobody took arms nothing: its moves would reach a later listener as a
        // stroke without its press (the player would paint from wherever its last one ended).
        IInputsListener* listener = Listener();
        if (listener) listener->InputDown(screenPos);
        downValid = listener != nullptr;
        downListener_ = listener;
        return;
    }
    if (!downValid) return;
    IInputsListener* listener = Listener();
    if (listener != downListener_) {
        // Whoever took the down has stopped listening; its stroke was ended by the state
        // change, and this touch belongs to nobody now.
        downValid = false;
        downListener_ = nullptr;
        return;
    }
    if (TouchHold()) {
        listener->InputMove(screenPos);
    } else if (TouchUp()) {
        downValid = false;
        downListener_ = nullptr;
        listener->InputUp();
    } else if (TouchCanceled()) {
        // The system took the touch (a call, the app leaving the screen): the stroke is
        // abandoned, and the game must not stay slowed until the next touch.
        downValid = false;
        downListener_ = nullptr;
        listener->InputCancel();
    }
}
