#pragma once
// UIIslandLabel: the island's "+N" over the water where it waits to be drawn, on the UI its
// template carries. It reads the island (never changes it): shown once the section's setup
// has given the island its label and until its runners start to appear; the counter
// frames the number of runners the island holds with its localised format. The canvas
// group is authored clear.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gates/IslandSpawn.h"
#include "toolkit/ui/UIIncrementableCounter.h"

class UIIslandLabel final : public engine::Component {
public:
    engine::Ref<IslandSpawn> island;
    engine::Ref<Tessel::UI::UIIncrementableCounter> count;
    engine::Ref<engine::CanvasGroup> group;  // clear while hidden

    template <class R>
    static void Reflect(R& r) {
        r.Field("island", &UIIslandLabel::island);
        r.Field("count", &UIIslandLabel::count);
        r.Field("group", &UIIslandLabel::group);
    }

    bool Shown() const;

    void Update() override;

private:
    int64_t shownRunners_ = -1;
};
