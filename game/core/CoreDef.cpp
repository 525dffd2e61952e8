/*
 * Validates the tuning asset as it loads and answers which level description applies to a level
 * index.
 */
#include "game/core/CoreDef.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/ReadContext.h"

ENGINE_REGISTER_TYPE(CoreDef);

namespace {
std::string Shown(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

void CoreDef::OnLoaded(engine::ReadContext& ctx) {
    // The test is written so that NaN fails it and becomes 0. NaN also never equals the clamped
    // value, so it is reported like a negative one.
    const float clamped =
        timeScaleWhenEditing > 0 ? std::min(timeScaleWhenEditing, engine::Time::kMaxTimeScale) : 0.0f;
    if (clamped == timeScaleWhenEditing) return;
    engine::Log::Error(ctx.file + ": timeScaleWhenEditing: " + Shown(timeScaleWhenEditing) +
                       " is outside 0 to " + Shown(engine::Time::kMaxTimeScale) + "; " + Shown(clamped) +
                       " is used");
    timeScaleWhenEditing = clamped;
}

const LevelDef* CoreDef::GetLevel(int64_t index) const {
    if (!progression || progression->levels.empty()) return nullptr;
    const LevelDef* found = &progression->levels.front();
    int64_t start = 0;
    // start is the first index the entry covers. With levelCounts 3 and 2, index 2 stops at start
    // 3 and keeps the first entry, while index 3 goes on to the second.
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
