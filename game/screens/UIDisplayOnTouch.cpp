/*
 * Polls the pointer in Update and mirrors it on the hand's animator. The tuning is asked first,
 * for the level LevelIndex finds; the hand is then moved, and SetShown is called only when the
 * held state differs from isShown.
 */
#include "game/screens/UIDisplayOnTouch.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoreDef.h"
#include "game/level/AppController.h"
#include "game/level/CoreController.h"
#include "game/screens/UIHud.h"

ENGINE_REGISTER_TYPE(UIDisplayOnTouch);

namespace {
// The first touch while it lasts, or the left mouse button.
bool PrimaryPointerHeld(const engine::Input& input) {
    if (input.touchCount() > 0) {
        // A lifted finger is still reported as a touch during its last frame, so the phase
        // decides, not the count alone.
        const engine::TouchPhase phase = input.GetTouch(0).phase;
        return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
    }
    return input.GetMouseButton(0);
}
}  // namespace

void UIDisplayOnTouch::SetShown(bool shown) {
    isShown = shown;
    if (engine::Animator* anim = humanHandAnim.Get()) anim->SetBool("IsVisible", shown);
}

// isShown can be authored, so the flag and the animator are brought into agreement before the
// first Update compares against it.
void UIDisplayOnTouch::Start() { SetShown(false); }

// The level being played, through the HUD this hint belongs to; -1 outside one.
int64_t UIDisplayOnTouch::LevelIndex() const {
    const UIHud* hud = gameObject()->GetComponentInParent<UIHud>(true);
    const AppController* app = hud ? hud->app.Get() : nullptr;
    const CoreController* core = app ? app->coreGame.Get() : nullptr;
    return core ? core->CurrentLevelIdx() : -1;
}

void UIDisplayOnTouch::Update() {
    const bool showHand = CoreDef && CoreDef->ShowHumanHand(LevelIndex());
    if (!showHand) {
        if (isShown) SetShown(false);
        return;
    }
    const engine::Input* input = GetEngine().TryGet<engine::Input>();
    if (!input) return;
    const bool held = PrimaryPointerHeld(*input);
    engine::Animator* anim = humanHandAnim.Get();
    // Moved even while nothing is held, and before SetShown, so the hand does not appear at its
    // previous place.
    if (engine::RectTransform* hand = anim ? anim->GetComponent<engine::RectTransform>() : nullptr)
        hand->SetScreenPosition(input->mousePosition());
    if (held != isShown) SetShown(held);
}
