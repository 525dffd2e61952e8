/*
 * Edits a UTF-8 string while focused. Update appends the frame's typed text and hands the result
 * to SetText, which applies the limit, refreshes the label and placeholder, and raises
 * onValueChanged. Activation and deactivation pair the platform's text input with focused_.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/LabelBase.h"
#include "engine/ui/UISystem.h"

ENGINE_REGISTER_TYPE(engine::InputField);

namespace engine {
namespace {

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts code points:
    // "é" is two bytes but one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The byte length of `s` without its last code point.
size_t WithoutLast(std::string_view s) {
    size_t end = s.size();
    while (end > 0 && (static_cast<unsigned char>(s[end - 1]) & 0xC0) == 0x80) --end;
    // Drops the lead byte as well. For "aé", three bytes, the loop stops at 2 and the result is 1;
    // an empty string gives 0.
    return end > 0 ? end - 1 : 0;
}

}  // namespace

void InputField::Start() { Show(); }

void InputField::SetText(std::string_view text) {
    std::string limited(text);
    if (characterLimit > 0)
        while (CodePoints(limited) > size_t(characterLimit)) limited.resize(WithoutLast(limited));
    if (limited == text_) return;
    text_ = std::move(limited);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (LabelBase* label = textComponent.Get()) label->SetText(text_);
    if (GameObject* p = placeholder.Get()) p->SetActive(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    GetEngine().Get<Input>().StartTextInput();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise
    // onEndEdit twice.
    focused_ = false;
    GetEngine().Get<Input>().StopTextInput();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    const Input& input = GetEngine().Get<Input>();
    // A press that began elsewhere ends the edit.
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).phase == TouchPhase::Began &&
            GetEngine().Get<UISystem>().pressedObject() != gameObject()) {
            DeactivateInputField();
            return;
        }
    std::string edited = text_ + input.inputString();
    // Backspace applies after the typed text, so with both in one frame it removes the last typed
    // character.
    if (input.GetKeyDown(KeyCode::Backspace)) edited.resize(WithoutLast(edited));
    SetText(edited);
    if (input.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace engine
