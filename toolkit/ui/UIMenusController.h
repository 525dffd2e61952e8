#pragma once
// On the root of the menus: at creation it collects every UIMenuBase below it (inactive
// ones included, depth first), shows defaultMenu and hides the others (or hides all
// without one). It keeps the menus shown, oldest first, in popupStack (a menu shown twice
// without a hide is there twice), and when the back key (Escape; the phone's back button
// sends it) is released it offers OnBack() to the shown menus from the newest, stopping
// at the first that takes it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/ui/UIMenuBase.h"

namespace Tessel::UI {

class UIMenusController : public engine::Component {
public:
    engine::Ref<UIMenuBase> defaultMenu;
    // Fixed at creation: menus added later are not managed.
    std::vector<engine::Ref<UIMenuBase>> AllSubMenus;
    std::vector<engine::Ref<UIMenuBase>> popupStack;

    template <class R>
    static void Reflect(R& r) {
        r.Field("defaultMenu", &UIMenusController::defaultMenu);
    }

    void HideAll();
    // Hides every menu but `except`; does not show it.
    void HideAllExcept(UIMenuBase* except);
    void PushPopup(UIMenuBase* popup);
    // Removes every occurrence of `popup`.
    void PopPopup(UIMenuBase* popup);
    void ShowDebug(bool state) {}

    void Awake() override;
    void Update() override;

protected:
    virtual void InitSubMenu(UIMenuBase* menu);
};

}  // namespace Tessel::UI
