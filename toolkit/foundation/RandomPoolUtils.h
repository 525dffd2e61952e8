#pragma once
// Weighted draws from a pool of (element, weight) entries. A draw picks r in [0, total]
// and returns the first entry whose running weight reaches r, so the first positive entry
// also takes r = 0. Entries with a weight below 1 never come out.
#include <cstdint>
#include <limits>
#include <vector>

#include "toolkit/foundation/Random.h"

namespace Tessel {

template <class T>
struct RandomPoolElement {
    T element{};
    int32_t weight = 1;

    template <class R>
    static void Reflect(R& r) {
        r.Field("element", &RandomPoolElement::element);
        r.Field("weight", &RandomPoolElement::weight);
    }
};

struct RandomPoolUtils {
    // The sum of the weights. Negative weights (invalid data) count as 0, and the sum stops
    // short of overflowing the draw's upper bound.
    template <class T>
    static int getPoolMaxValue(const std::vector<RandomPoolElement<T>>& pool) {
        int64_t total = 0;
        for (const RandomPoolElement<T>& e : pool)
            if (e.weight > 0) total += e.weight;
        constexpr int64_t kMax = std::numeric_limits<int32_t>::max() - 1;
        return static_cast<int>(total < kMax ? total : kMax);
    }

    // The drawn element, or T's default when no entry has a positive weight.
    template <class T>
    static T DrawElementFromPool(Random& random, const std::vector<RandomPoolElement<T>>& pool) {
        const int total = getPoolMaxValue(pool);
        const int r = random.Next(0, total + 1);
        int64_t sum = 0;
        for (const RandomPoolElement<T>& e : pool) {
            if (e.weight < 1) continue;
            sum += e.weight;
            if (r <= sum) return e.element;
        }
        return T{};
    }
};

}  // namespace Tessel
