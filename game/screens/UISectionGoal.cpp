/*
 * Watches the core game's current section and aims the alignment at its goal when the section
 * changes. The alignment then moves the marker, and KeepClearOfTop corrects the result after each
 * placement.
 */
#include "game/screens/UISectionGoal.h"

#include "game/level/AppController.h"
#include "game/level/CoreController.h"
#include "game/level/Section.h"

ENGINE_REGISTER_TYPE(UISectionGoal);

void UISectionGoal::Setup(AppController* appController) { app_ = appController; }

bool UISectionGoal::Shown() const {
    const engine::CanvasGroup* g = group.Get();
    return g && g->alpha > 0 && g->gameObject()->activeInHierarchy();
}

void UISectionGoal::Update() {
    AppController* app = app_.Get();
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    Section* section = core ? core->CurrentSection() : nullptr;
    engine::Transform* goal = section ? section->Goal() : nullptr;
    Tessel::UIAlignToWorldPosition* pin = align.Get();
    // placedFor_ is set only once a goal exists, so a section without one yet is tried again next
    // frame.
    if (pin && goal && section != placedFor_.Get()) {
        placedFor_ = section;
        pin->targetPosition = goal->position() + glm::vec3(0.0f, height, 0.0f);
        pin->AlignNow();
        KeepClearOfTop();
    }
    // The alignment takes its rectangle before its first frame: until then it has placed nothing.
    const bool placed = pin && goal && section == placedFor_.Get() && pin->rectTransform;
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(placed ? 1.0f : 0.0f);
}

// The alignment has just placed the marker afresh, so the correction is applied anew and does not
// add up over frames.
void UISectionGoal::LateUpdate() { KeepClearOfTop(); }

void UISectionGoal::KeepClearOfTop() {
    const Tessel::UIAlignToWorldPosition* pin = align.Get();
    engine::RectTransform* marker = pin ? pin->rectTransform.Get() : nullptr;
    const engine::RectTransform* area = marker ? marker->parentRect() : nullptr;
    if (!area) return;
    // With the area's top at 960, a band of 40 and the marker's top at 950, above is 950 - 920 =
    // 30 and the marker moves down by 30.
    const float above = marker->CanvasRect().max.y - (area->CanvasRect().max.y - topBand);
    if (above > 0) marker->anchoredPosition.y -= above;
}
