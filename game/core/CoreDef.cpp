#include "game/core/CoreDef.h"

ENGINE_REGISTER_TYPE(CoreDef);

const LevelDef* CoreDef::GetLevel(int64_t index) const {
    if (!progression || progression->levels.empty()) return nullptr;
    const LevelDef* found = &progression->levels.front();
    int64_t start = 0;
    for (const LevelDef& level : progression->levels) {
        if (start > index) break;
        found = &level;
        start += level.levelCount;
    }
    return found;
}

bool CoreDef::ShowHumanHand(int64_t index) const {
    const LevelDef* level = GetLevel(index);
    return showHumanHand || (level && level->showHumanHand);
}
