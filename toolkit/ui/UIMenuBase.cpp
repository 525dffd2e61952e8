/*
 * Shows and hides a menu by combining object activation, animator triggers, events and the
 * controller's stack of shown menus. Show activates first and pushes the menu last; Hide reports
 * and pops first, then either triggers the animation or deactivates the object. OnBack goes
 * through the virtual Hide, so an override also serves the back key.
 */
#include "toolkit/ui/UIMenuBase.h"

#include "engine/render/Animator.h"
#include "toolkit/ui/UIMenusController.h"

ENGINE_REGISTER_TYPE(Tessel::UI::UIMenuBase);

namespace Tessel::UI {

std::optional<int> UIMenuBase::GetAnimParameter(const std::string& name) const {
    const engine::Animator* a = animator.Get();
    if (!a || !a->gameObject()->activeSelf()) return std::nullopt;
    for (const engine::AnimatorParameterDef& p : a->parameters())
        if (p.name == name) return engine::Animator::StringToHash(name);
    return std::nullopt;
}

void UIMenuBase::ResetTrigger(const std::string& id) {
    if (std::optional<int> hash = GetAnimParameter(id)) animator.Get()->ResetTrigger(*hash);
}

void UIMenuBase::Show() {
    gameObject()->SetActive(true);
    if (engine::GameObject* extra = toEnableOnShow.Get()) extra->SetActive(true);
    // A Hide trigger still pending from an earlier call would compete with the Show set next.
    ResetTrigger("Hide");
    if (std::optional<int> show = GetAnimParameter("Show")) animator.Get()->SetTrigger(*show);
    onShow.Invoke(gameObject()->name);
    if (UIMenusController* c = menuController.Get()) c->PushPopup(this);
}

void UIMenuBase::Hide() {
    // Listeners run before the trigger or deactivation below, so the menu's object has not yet
    // been switched off by this call.
    onHide.Invoke(gameObject()->name);
    if (UIMenusController* c = menuController.Get()) c->PopPopup(this);
    ResetTrigger("Show");
    if (std::optional<int> hide = GetAnimParameter("Hide"))
        animator.Get()->SetTrigger(*hide);
    else
        gameObject()->SetActive(false);
}

bool UIMenuBase::OnBack() {
    if (!hideOnBack) return false;
    Hide();
    return true;
}

void UIMenuBase::DisableNow() { gameObject()->SetActive(false); }

void UIMenuBase::SetMenuController(UIMenusController* controller) { menuController = controller; }

void UIMenuBase::OnInteraction(const std::string& interactionId) {
    onInteraction.Invoke(gameObject()->name, interactionId);
}

}  // namespace Tessel::UI
