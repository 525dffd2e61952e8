#pragma once
// UISectionGoal: the in-game display's marker over the goal of the section in play. Each
// time the core game plays another section, it sets its UIAlignToWorldPosition to the point
// `height` world units above that section's goal, a fixed point the alignment keeps the
// marker over while the camera moves. The canvas group is authored clear: the marker shows
// once its alignment has placed it, and hides without a section or a goal. It never rises
// into the top `topBand` canvas units of its area (the top bar's labels and buttons): where
// the goal projects higher, the marker stays at the band's lower edge, still over the goal
// from side to side.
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
    float topBand = 0;  // canvas units

    // After the alignment's LateUpdate, which places the marker each frame.
    static constexpr int kExecutionOrder = Tessel::UIAlignToWorldPosition::kExecutionOrder + 1;

    template <class R>
    static void Reflect(R& r) {
        r.Field("align", &UISectionGoal::align);
        r.Field("group", &UISectionGoal::group);
        r.Field("height", &UISectionGoal::height);
        r.Field("topBand", &UISectionGoal::topBand);
    }

    // The shell whose core game is followed (the in-game display gives it).
    void Setup(AppController* appController);
    bool Shown() const;

    void Update() override;
    void LateUpdate() override;

private:
    void KeepClearOfTop();

    engine::Ref<AppController> app_;
    engine::Ref<Section> placedFor_;
};
