#pragma once
// AchievementsData: stored progress of the player's achievements, one AchievementState per
// achievement, for a saved record to hold. The game does not fill or read it yet.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace Tessel::Achievements {

struct AchievementState {
    std::string id;
    int32_t progress = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("id", &AchievementState::id);
        r.Field("progress", &AchievementState::progress);
    }
    friend bool operator==(const AchievementState&, const AchievementState&) = default;
};

struct AchievementsData {
    std::vector<AchievementState> states;

    template <class R>
    static void Reflect(R& r) {
        r.Field("states", &AchievementsData::states);
    }
    friend bool operator==(const AchievementsData&, const AchievementsData&) = default;
};

}  // namespace Tessel::Achievements
