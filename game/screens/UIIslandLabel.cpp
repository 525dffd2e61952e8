/*
 * Each frame works out from the island's state whether its label may show, writes that as the
 * canvas group's alpha, and passes the runner count to the counter when it has changed.
 */
#include "game/screens/UIIslandLabel.h"

#include <cstdint>

ENGINE_REGISTER_TYPE(UIIslandLabel);

bool UIIslandLabel::Shown() const {
    const engine::CanvasGroup* g = group.Get();
    return g && g->alpha > 0 && g->gameObject()->activeInHierarchy();
}

void UIIslandLabel::Update() {
    const IslandSpawn* spawn = island.Get();
    const IslandLabel* label = spawn ? spawn->allyCount.Get() : nullptr;
    Tessel::UI::UIIncrementableCounter* counter = count.Get();
    const bool visible = label && !label->text.empty() && !spawn->hasSpawned && counter;
    if (engine::CanvasGroup* clear = group.Get()) clear->SetAlpha(visible ? 1.0f : 0.0f);
    if (!visible) return;
    const auto runners = static_cast<int64_t>(spawn->spawns.size());
    // Starting at -1, shownRunners_ lets even a count of 0 through once.
    if (runners == shownRunners_) return;
    shownRunners_ = runners;
    counter->Init(runners);
}
