#pragma once
// UIDebugToggle: a hidden switch over the debug panels. Unlocked, one tap opens and one
// closes them. Locked (always on phones; on the desktop when lockInEditor), a series of
// tryOpenTapCount taps, each within maxTryOpenDt seconds of unscaled time of the last,
// opens the password panel; the right password (authored per build, exact) unlocks the
// panels for the life of the component. A long press on holdUnlockButton opens the panels
// without unlocking them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "toolkit/ui/UIHoldButton.h"

namespace Tessel::UI {

class UIDebugToggle final : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> debugToggle;  // the switch; its object carries the tapped Button
    engine::Ref<engine::GameObject> nonLockedPanel;
    engine::Ref<engine::GameObject> lockedPanel;
    bool lockInEditor = false;
    int tryOpenTapCount = 4;
    float maxTryOpenDt = 0.25f;  // seconds
    engine::Ref<engine::GameObject> passwordPanel;
    std::string password;
    engine::Ref<UIHoldButton> holdUnlockButton;
    engine::Ref<engine::InputField> passInput;
    engine::Ref<engine::Button> passSumbitButton;
    bool forceUnlockHideToggle = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("debugToggle", &UIDebugToggle::debugToggle);
        r.Field("nonLockedPanel", &UIDebugToggle::nonLockedPanel);
        r.Field("lockedPanel", &UIDebugToggle::lockedPanel);
        r.Field("lockInEditor", &UIDebugToggle::lockInEditor);
        r.Field("tryOpenTapCount", &UIDebugToggle::tryOpenTapCount);
        r.Field("maxTryOpenDt", &UIDebugToggle::maxTryOpenDt);
        r.Field("passwordPanel", &UIDebugToggle::passwordPanel);
        r.Field("password", &UIDebugToggle::password);
        r.Field("holdUnlockButton", &UIDebugToggle::holdUnlockButton);
        r.Field("passInput", &UIDebugToggle::passInput);
        r.Field("passSumbitButton", &UIDebugToggle::passSumbitButton);
        r.Field("forceUnlockHideToggle", &UIDebugToggle::forceUnlockHideToggle);
        r.Method("ToggleClicked", &UIDebugToggle::ToggleClicked);
        r.Method("SubmitPassword", &UIDebugToggle::SubmitPassword);
    }

    void SetEnabled(bool enabled);
    void ToggleClicked();
    void SubmitPassword();

    bool PasswordLocked() const { return passwordLocked; }
    bool IsVisible() const { return isVisible; }

    void Awake() override;

private:
    void OpenFromHold() { SetEnabled(true); }
    void EndEdit(const std::string&) { SubmitPassword(); }

    bool passwordLocked = true;
    double lastTryOpenTime = 0;  // unscaled
    int tryOpenCount = 0;
    bool isVisible = false;
};

}  // namespace Tessel::UI
