/*
 * Passes a marker's number and state on to its text and animator, and remembers the state.
 */
#include "game/screens/UISection.h"

#include <string>

ENGINE_REGISTER_TYPE(UISection);

void UISection::SetLevel(int64_t level) {
    if (engine::GameObject* cont = levelCont.Get()) cont->SetActive(true);
    if (TextWrapper* text = levelTxt.Get()) text->SetText(std::to_string(level));
}

// The flags are stored even without an animator, so IsCurrent and IsComplete still answer.
void UISection::Refresh(bool current, bool complete) {
    current_ = current;
    complete_ = complete;
    if (engine::Animator* a = anim.Get()) {
        a->SetBool("Current", current);
        a->SetBool("Complete", complete);
    }
}
