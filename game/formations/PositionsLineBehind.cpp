/*
 * Works out each position of a row formation directly from its index, with no stored list.
 */
#include "game/formations/PositionsLineBehind.h"

#include <cmath>

#include "engine/core/Log.h"

ENGINE_REGISTER_TYPE(PositionsLineBehind);

glm::vec3 PositionsLineBehind::GetLocalPositionIndex(int index) {
    int n = xCount;
    if (n < 1) {
        // The flag limits the warning to one per component, however many lookups follow.
        if (!warnedCount_) {
            engine::Log::Warning("PositionsLineBehind on '" + name() + "': xCount " + std::to_string(xCount) +
                                 " is below 1, using 1");
            warnedCount_ = true;
        }
        n = 1;
    }
    const int idx = index % n;
    const int row = index / n;
    float a;
    if (idx % 2 == 0) {
        a = std::fmod(n * 0.5f + float(idx / 2), float(n));
    } else {
        a = float(n / 2) - (1.0f + float(idx / 2) - 0.5f * float(n % 2));
    }
    // In units of spacing, xCount 5 gives 0, -1, 1, -2, 2 and xCount 4 gives 0.5, -0.5, 1.5, -1.5,
    // so an even row has no position at its centre.
    const float x = spacing * (a - n * 0.5f + 0.5f * float(1 - n % 2));
    return {x, -spacing * float(row), 0.0f};
}
