#pragma once
// A one-line text field. A click focuses it and starts the platform's text input (which
// raises the on-screen keyboard on phones); typed text is appended up to characterLimit
// code points (0: no limit), Backspace removes the last code point, Return or a press
// elsewhere ends the edit. `textComponent` shows the text, `placeholder` is active while
// it is empty. onValueChanged follows every change; onEndEdit gets the final text.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/LabelBase.h"
#include "engine/ui/Selectable.h"

namespace engine {

class InputField final : public Selectable, public IPointerClickHandler {
public:
    Ref<LabelBase> textComponent;
    Ref<GameObject> placeholder;
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    template <class R>
    static void Reflect(R& r) {
        Selectable::Reflect(r);
        r.Field("textComponent", &InputField::textComponent);
        r.Field("placeholder", &InputField::placeholder);
        r.Field("characterLimit", &InputField::characterLimit);
        r.Field("text", &InputField::text_);
    }

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
