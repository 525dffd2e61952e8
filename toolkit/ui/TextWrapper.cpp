/*
 * Sends one string to two lists of labels, which are either authored or, with autoFind, collected
 * once from the hierarchy.
 */
#include "toolkit/ui/TextWrapper.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER_TYPE(TextWrapper);

void TextWrapper::Awake() { AutoFind(); }

void TextWrapper::AutoFind() {
    if (!autoFind || autoFindDone) return;
    // The search replaces any authored entries.
    uiTexts.clear();
    for (engine::Label* label : gameObject()->GetComponentsInChildren<engine::Label>(false))
        uiTexts.emplace_back(label);
    tmTexts.clear();
    for (engine::RichLabel* label : gameObject()->GetComponentsInChildren<engine::RichLabel>(false))
        tmTexts.emplace_back(label);
    autoFindDone = true;
}

void TextWrapper::SetText(std::string_view value) {
    _text = value;
    // Covers a write that arrives before Awake; after the first search it returns at once.
    AutoFind();
    for (const engine::Ref<engine::RichLabel>& label : tmTexts)
        if (label) label->SetText(_text);
    for (const engine::Ref<engine::Label>& label : uiTexts)
        if (label) label->SetText(_text);
}
