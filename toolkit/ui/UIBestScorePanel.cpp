/*
 * Places the panel and passes the score to its counter, if one is assigned.
 */
#include "toolkit/ui/UIBestScorePanel.h"

#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(UIBestScorePanel);

void UIBestScorePanel::Setup(glm::vec3 position, int64_t score) {
    transform()->SetPosition(position);
    if (scoreCounter) scoreCounter->Init(score);
}
