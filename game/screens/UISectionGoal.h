#pragma once
// UISectionGoal: the in-game display's marker over the goal of the section in play. Each
// time the core game plays another section, it sets its UIAlignToWorldPosition to the point
// `height` world units above that section's goal, a fixed point the alignment keeps the
// marker over while the camera moves. The canvas group is authored clear: the marker shows
// once its alignment has placed it, and hides without a section or a goal.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "toolkit/ui/UIAlignToWorldPosition.h"

class AppController;
class Section;

class UISectionGoal final : public engine::Component {
public:
    engine::Ref<Tessel::UIAlignToWorldPosition> align;
    engine::Ref<engine::CanvasGroup> group;  // clear while hidden
    float height = 3;

    template <class R>
    static void Reflect(R& r) {
        r.Field("align", &UISectionGoal::align);
        r.Field("group", &UISectionGoal::group);
        r.Field("height", &UISectionGoal::height);
    }

    // The shell whose core game is followed (the in-game display gives it).
    void Setup(AppController* appController);
    bool Shown() const;

    void Update() override;

private:
    engine::Ref<AppController> app_;
    engine::Ref<Section> placedFor_;
};
