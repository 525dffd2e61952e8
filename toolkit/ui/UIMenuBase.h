#pragma once
// Base of every menu: a panel that shows and hides itself through the animator triggers
// "Show" and "Hide", reports showing, hiding and interactions through events, and can
// close itself on the back key (UIMenusController). With an animator that has "Hide" the
// menu stays active after Hide() until its hide animation calls DisableNow(); without
// one (or with the animator's own object inactive) it is deactivated at once.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

namespace Tessel::UI {

class UIMenusController;

class UIMenuBase : public engine::Component {
public:
    using UIMenuEvent = engine::Event<const std::string&>;
    using UIMenuInteractionEvent = engine::Event<const std::string&, const std::string&>;

    // Raised with the menu object's name; not authored.
    UIMenuEvent onShow;
    UIMenuEvent onHide;
    UIMenuInteractionEvent onInteraction;  // the menu's name and an interaction id

    template <class R>
    static void Reflect(R& r) {
        r.Field("animator", &UIMenuBase::animator);
        r.Field("toEnableOnShow", &UIMenuBase::toEnableOnShow);
        r.Field("hideOnBack", &UIMenuBase::hideOnBack);
        r.Method("Show", &UIMenuBase::ShowFromData);
        r.Method("Hide", &UIMenuBase::HideFromData);
        r.Method("DisableNow", &UIMenuBase::DisableNow);
    }

    virtual void Show();
    virtual void Hide();
    // Hides the menu and returns true if hideOnBack; false otherwise.
    virtual bool OnBack();
    // Deactivates the menu's object at once (for the end of authored hide animations).
    void DisableNow();

    // Set by the controller that owns the menu.
    void SetMenuController(UIMenusController* controller);
    UIMenusController* GetMenuController() const { return menuController.Get(); }

protected:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> toEnableOnShow;
    bool hideOnBack = false;
    engine::Ref<UIMenusController> menuController;

    void OnInteraction(const std::string& interactionId);
    void ResetTrigger(const std::string& id);
    // The hash of the animator's parameter `name`, when the animator is set, its object is
    // itself active and it has such a parameter.
    std::optional<int> GetAnimParameter(const std::string& name) const;

private:
    // Reflected methods are not virtual calls; these forward to the overrides.
    void ShowFromData() { Show(); }
    void HideFromData() { Hide(); }
};

}  // namespace Tessel::UI
