/*
 * Adds each gain to a 64-bit total, then announces it as 32 bits.
 */
#include "game/level/ScoreController.h"

ENGINE_REGISTER_TYPE(ScoreController);

void ScoreController::IncScore(int64_t inc, engine::Transform* obj, ScoreType type) {
    score_ += inc;
    onScore.Invoke(static_cast<int32_t>(inc), obj, type);
}
