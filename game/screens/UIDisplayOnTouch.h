#pragma once
// UIDisplayOnTouch: a hand picture that follows the finger while the tuning's showHumanHand
// is on, or the played level's own (the first level teaches its stroke with it), and for
// recording the game's videos: shown (animator bool "IsVisible") while the
// primary pointer is held and placed under it. Switching showHumanHand off hides a shown
// hand on the next frame. The hand is expected on a screen-space canvas.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

class CoreDef;

class UIDisplayOnTouch final : public engine::Component {
public:
    const ::CoreDef* CoreDef = nullptr;           // read for showHumanHand, and the level's own
    engine::Ref<engine::Animator> humanHandAnim;  // its object (with a RectTransform) moves to the finger
    bool isShown = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("CoreDef", &UIDisplayOnTouch::CoreDef);
        r.Field("humanHandAnim", &UIDisplayOnTouch::humanHandAnim);
        r.Field("isShown", &UIDisplayOnTouch::isShown);
    }

    void Start() override;
    void Update() override;

private:
    void SetShown(bool shown);
    int64_t LevelIndex() const;
};
