/*
 * Defines the shared type constants, each a category with an empty id; LEVEL_IDX is the one whose
 * name differs from its category, PLAYER_LEVEL.
 */
#include "game/core/SavedDataTUType.h"

const SavedDataTUType SavedDataTUType::CURRENCY{SavedDataTUCategory::CURRENCY, ""};
const SavedDataTUType SavedDataTUType::BEST_SCORE_DEFAULT{SavedDataTUCategory::BEST_SCORE_DEFAULT, ""};
const SavedDataTUType SavedDataTUType::NO_AD{SavedDataTUCategory::NO_AD, ""};
const SavedDataTUType SavedDataTUType::LEVEL_IDX{SavedDataTUCategory::PLAYER_LEVEL, ""};
