/*
 * Writes the text of its key into the label at start, on ChangeKey and on each language change it
 * follows.
 */
#include "toolkit/services/LocalizedText.h"

#include "toolkit/services/LocalizationManager.h"
#include "toolkit/services/LocalizationUtils.h"

ENGINE_REGISTER_TYPE(Tessel::Localization::LocalizedText);

namespace Tessel::Localization {

void LocalizedText::Awake() { text.Reset(GetComponent<TextWrapper>()); }

void LocalizedText::Start() {
    ApplyLocalization();
    // Without a manager at this moment the label does not follow later changes, and OnDestroy has
    // nothing to undo.
    subscribed = LocalizationManager::FollowLanguage(this, &LocalizedText::ApplyLocalization);
}

void LocalizedText::OnDestroy() {
    // Removes the same object and method pair that Start added, so the event keeps no call into a
    // destroyed component.
    if (subscribed) LocalizationManager::StopFollowingLanguage(this, &LocalizedText::ApplyLocalization);
}

void LocalizedText::ChangeKey(std::string_view newKey) {
    key = newKey;
    ApplyLocalization();
}

void LocalizedText::ApplyLocalization() {
    if (!text) return;
    if (key.empty()) {
        text->SetText(LocalizationUtils::Empty);
        return;
    }
    text->SetText(LocalizationManager::LocalizeInCurrent(key));
}

}  // namespace Tessel::Localization
