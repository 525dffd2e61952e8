#pragma once
// Settings for an element and everything below it: alpha multiplies the drawn colour;
// interactable false greys out and disables buttons, toggles and fields below; with
// blocksRaycasts false nothing below is hit by the UI ray cast (touches pass through).
// Groups nest (alphas multiply, a false flag wins) unless ignoreParentGroups.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("alpha", &CanvasGroup::alpha);
        r.Field("interactable", &CanvasGroup::interactable);
        r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        r.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

    void SetAlpha(float value) { alpha = value; }

    // The combined settings of the groups at and above `object`, up to its canvas.
    struct Effective {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effective For(const GameObject& object);
};

}  // namespace engine
