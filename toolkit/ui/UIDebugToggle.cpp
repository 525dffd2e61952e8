/*
 * Controls which debug panels show, from two flags: passwordLocked and isVisible. Taps, a long
 * press and a correct password all lead to SetEnabled, which applies both flags to the panels and
 * to the switch's alpha.
 */
#include "toolkit/ui/UIDebugToggle.h"

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

ENGINE_REGISTER_TYPE(Tessel::UI::UIDebugToggle);

namespace Tessel::UI {

void UIDebugToggle::Awake() {
    // The desktop build is the developers' environment: it asks only when told to.
    passwordLocked = engine::Platform::IsMobile() ? true : lockInEditor;
    // Has to follow the choice of passwordLocked, which decides whether the closed switch is
    // drawn.
    SetEnabled(false);
    if (debugToggle)
        if (auto* button = debugToggle->gameObject()->GetComponent<engine::Button>())
            button->onClick.Add(this, &UIDebugToggle::ToggleClicked);
    if (passSumbitButton) passSumbitButton->onClick.Add(this, &UIDebugToggle::SubmitPassword);
    if (holdUnlockButton) holdUnlockButton->onHold.Add(this, &UIDebugToggle::OpenFromHold);
    if (passInput) passInput->onEndEdit.Add(this, &UIDebugToggle::EndEdit);
}

// When enabled, the lock picks either lockedPanel or passwordPanel, while nonLockedPanel shows in
// both cases. Opening never changes the lock itself.
void UIDebugToggle::SetEnabled(bool enabled) {
    if (lockedPanel) lockedPanel->SetActive(enabled && !passwordLocked);
    if (passwordPanel) passwordPanel->SetActive(enabled && passwordLocked);
    if (nonLockedPanel) nonLockedPanel->SetActive(enabled);
    // An invisible switch still takes taps.
    if (debugToggle)
        debugToggle->SetAlpha(enabled || (!passwordLocked && !forceUnlockHideToggle) ? 1.0f : 0.0f);
    isVisible = enabled;
}

void UIDebugToggle::ToggleClicked() {
    if (isVisible) {
        SetEnabled(false);
        return;
    }
    if (!passwordLocked) {
        SetEnabled(true);
        return;
    }
    const double now = Time().unscaledTime;
    // With the defaults, taps at 10.0, 10.2, 10.4 and 10.6 seconds count 1, 2, 3, 4 and the fourth
    // opens the panel; a gap of 0.3 seconds would start again at 1.
    tryOpenCount = now - lastTryOpenTime > maxTryOpenDt ? 1 : tryOpenCount + 1;
    if (tryOpenCount >= tryOpenTapCount) SetEnabled(true);
    lastTryOpenTime = now;
}

void UIDebugToggle::SubmitPassword() {
    // A build without a password keeps the locked content closed.
    if (password.empty() || !passInput || passInput->text() != password) return;
    // Cleared first, because SetEnabled reads it to swap the password panel for the unlocked
    // content.
    passwordLocked = false;
    SetEnabled(true);
}

}  // namespace Tessel::UI
