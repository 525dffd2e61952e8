#pragma once
// UIBestScorePanel: a score panel placed at a world position, showing a score at once.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/ui/UIIncrementableCounter.h"

class UIBestScorePanel final : public engine::Component {
public:
    engine::Ref<Tessel::UI::UIIncrementableCounter> scoreCounter;

    template <class R>
    static void Reflect(R& r) {
        r.Field("scoreCounter", &UIBestScorePanel::scoreCounter);
    }

    // Moves the panel to `position` (world units) and shows `score` without counting.
    void Setup(glm::vec3 position, int64_t score);
};
