/*
 * Implements two components that place a UI element over something in the world, one over a fixed
 * point and the other over a scene object. Both fetch their rectTransform in Start, align once,
 * and repeat in LateUpdate while keepAligned is set.
 */
#include "toolkit/ui/UIAlignToWorldPosition.h"

#include "toolkit/foundation/ComponentsUtils.h"
#include "toolkit/ui/UIAlignToWorldTarget.h"
#include "toolkit/ui/UIUtils.h"

ENGINE_REGISTER_TYPE(Tessel::UIAlignToWorldPosition);
ENGINE_REGISTER_TYPE(Tessel::UIAlignToWorldTarget);

namespace Tessel {

void UIAlignToWorldPosition::AlignNow() {
    UI::UIUtils::AlignToWorldPosition(targetPosition, rectTransform.Get());
}

void UIAlignToWorldPosition::Start() {
    ComponentsUtils::GetRequiredComponent(this, rectTransform);
    AlignNow();
}

void UIAlignToWorldPosition::LateUpdate() {
    if (keepAligned) AlignNow();
}

void UIAlignToWorldTarget::Align() {
    // Looked up at each alignment, so an element whose target is gone stays where it was.
    if (engine::GameObject* t = target.Get())
        UI::UIUtils::AlignToWorldObject(t->transform(), rectTransform.Get());
}

void UIAlignToWorldTarget::Start() {
    ComponentsUtils::GetRequiredComponent(this, rectTransform);
    Align();
}

void UIAlignToWorldTarget::LateUpdate() {
    if (keepAligned) Align();
}

}  // namespace Tessel
