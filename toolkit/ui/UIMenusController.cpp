/*
 * Links the menus below it to itself, sets which one is visible at the start, and routes the back
 * key. Menus report back through PushPopup and PopPopup from their own Show and Hide, so the stack
 * follows them without the controller tracking visibility.
 */
#include "toolkit/ui/UIMenusController.h"

#include "engine/input/Input.h"

ENGINE_REGISTER_TYPE(Tessel::UI::UIMenusController);

namespace Tessel::UI {

void UIMenusController::Awake() {
    AllSubMenus.clear();
    for (UIMenuBase* menu : gameObject()->GetComponentsInChildren<UIMenuBase>(true))
        AllSubMenus.emplace_back(menu);
    // The links must be in place before any Show or Hide below, since a menu without a controller
    // skips the stack.
    for (auto& menu : AllSubMenus) InitSubMenu(menu.Get());
    if (UIMenuBase* first = defaultMenu.Get()) {
        first->Show();
        HideAllExcept(first);
    } else {
        HideAll();
    }
}

void UIMenusController::InitSubMenu(UIMenuBase* menu) { menu->SetMenuController(this); }

void UIMenusController::HideAll() { HideAllExcept(nullptr); }

void UIMenusController::HideAllExcept(UIMenuBase* except) {
    std::vector<engine::Ref<UIMenuBase>> menus = AllSubMenus;  // a Hide may run any code
    for (auto& ref : menus)
        if (UIMenuBase* menu = ref.Get(); menu && menu != except) menu->Hide();
}

void UIMenusController::PushPopup(UIMenuBase* popup) { popupStack.emplace_back(popup); }

void UIMenusController::PopPopup(UIMenuBase* popup) {
    std::erase_if(popupStack, [popup](const engine::Ref<UIMenuBase>& m) { return m.Get() == popup; });
}

void UIMenusController::Update() {
    if (!GetEngine().Get<engine::Input>().GetKeyUp(engine::KeyCode::Escape)) return;
    // A copy: Hide() edits the stack while it is walked.
    std::vector<engine::Ref<UIMenuBase>> shown = popupStack;
    // With A, B and C shown in that order, C is asked first; if it declines, B is asked, and A
    // only if B declines too.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (UIMenuBase* menu = it->Get(); menu && menu->OnBack()) return;
}

}  // namespace Tessel::UI
