#pragma once
// RandomExtensions: uniform draws on a Tessel::Random (ranges with both bounds included,
// list indices and elements, floats, flags) and saving/restoring its state.
#include <cassert>
#include <cstdint>
#include <optional>

#include "toolkit/foundation/Random.h"
#include "toolkit/foundation/RandomState.h"

namespace Tessel {

struct RandomExtensions {
    // A whole number between n1 and n2, both included, in either order. Draws nothing when
    // they are equal.
    static int MinMax(Random& random, int n1, int n2) {
        if (n1 == n2) return n1;
        const int64_t lo = n1 < n2 ? n1 : n2;
        const int64_t hi = n1 < n2 ? n2 : n1;
        return static_cast<int>(lo + random.Next() % (hi - lo + 1));
    }
    // min + (max - min) * NextDouble(), in double precision.
    static float MinMax(Random& random, float min, float max) {
        return static_cast<float>(static_cast<double>(min) +
                                  (static_cast<double>(max) - static_cast<double>(min)) *
                                      random.NextDouble());
    }
    // An index in [0, listCount); listCount must be at least 1.
    static int ListIndex(Random& random, int listCount) {
        assert(listCount > 0 && "RandomExtensions::ListIndex needs a non-empty list");
        return MinMax(random, 0, listCount - 1);
    }
    template <class Collection>
    static int ListIndex(Random& random, const Collection& collection) {
        return ListIndex(random, static_cast<int>(collection.size()));
    }
    // A uniformly chosen element; the list must not be empty.
    template <class List>
    static const auto& ListElem(Random& random, const List& list) {
        return list[static_cast<size_t>(ListIndex(random, list))];
    }
    static bool Bool(Random& random) { return random.NextDouble() >= 0.5; }

    static RandomState Save(const Random& random) { return random.Save(); }
    static std::optional<Random> Restore(const RandomState& state) { return Random::Restore(state); }
};

}  // namespace Tessel
