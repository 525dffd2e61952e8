#pragma once
// UISection: one marker of the section progression bar. Its animator shows, through the
// bools "Current" and "Complete", whether its section is being played and whether it is
// done; a marker that carries a level number shows it in its level container.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "toolkit/ui/TextWrapper.h"

class UISection final : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<TextWrapper> levelTxt;
    engine::Ref<engine::GameObject> levelCont;  // activated when a number is set

    template <class R>
    static void Reflect(R& r) {
        r.Field("anim", &UISection::anim);
        r.Field("levelTxt", &UISection::levelTxt);
        r.Field("levelCont", &UISection::levelCont);
    }

    void Setup() {}
    void SetLevel(int64_t level);
    void Refresh(bool current, bool complete);
    // What Refresh last set (false, false before the first).
    bool IsCurrent() const { return current_; }
    bool IsComplete() const { return complete_; }

private:
    bool current_ = false;
    bool complete_ = false;
};
