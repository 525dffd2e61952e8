#pragma once
// Random: a small seedable pseudo-random generator (PCG32). A seed fully determines the
// sequence on every platform, so a level generated from a saved seed is rebuilt exactly.
// Not thread-safe; copy it to fork a sequence.
#include <cstdint>
#include <optional>

#include "toolkit/foundation/RandomState.h"

namespace Tessel {

class Random {
public:
    explicit Random(int32_t seed);
    // A generator seeded from the clock (different on every run).
    static Random FromTime();

    // A whole number in [0, 2^31).
    int32_t Next();
    // A whole number in [lo, hi); lo when hi <= lo.
    int32_t Next(int32_t lo, int32_t hi);
    // A number in [0, 1).
    double NextDouble();

    // The full state; Restore continues the same sequence from it.
    RandomState Save() const;
    // nullopt (with an error logged) when the bytes are not a saved Random.
    static std::optional<Random> Restore(const RandomState& state);

private:
    Random(uint64_t state, uint64_t increment) : state_(state), increment_(increment) {}
    uint32_t NextBits();

    uint64_t state_ = 0;
    uint64_t increment_ = 1;  // always odd
};

}  // namespace Tessel
