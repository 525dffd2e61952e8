#pragma once
// MoveTowards: `current` moved towards `target` by at most maxDelta (reaching it exactly).
#include <cmath>

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? 1.0f : -1.0f) * maxDelta;
}
