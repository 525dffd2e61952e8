/*
 * Generates repeatable pseudo-random numbers from a 64-bit state and converts that state to and
 * from 16 bytes. Draws go through NextBits, which advances the state once, so results depend on
 * the order and kind of calls: a plain Next takes one step, NextDouble two. A generator restored
 * from a save continues where the saved one stood.
 */
#include "toolkit/foundation/Random.h"

#include <chrono>
#include <string>

#include "engine/core/Log.h"

namespace Tessel {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr size_t kStateBytes = 16;

void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    // Shifting puts the lowest byte first on any machine: 0x0102 is stored as 02, 01 and six zero
    // bytes.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint64_t GetU64(const std::vector<uint8_t>& in, size_t at) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(in[at + i]) << (8 * i);
    return v;
}
}  // namespace

// PCG32 (XSH RR): the reference seeding, with the stream fixed so that equal int seeds
// give equal sequences.
Random::Random(int32_t seed) : state_(0), increment_((0xda3e39cb94b95bdbULL << 1) | 1u) {
    NextBits();
    // Going through uint32_t prevents sign extension: a seed of -1 adds 4294967295.
    state_ += static_cast<uint64_t>(static_cast<uint32_t>(seed));
    NextBits();
}

Random Random::FromTime() {
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                 std::chrono::system_clock::now().time_since_epoch().count();
    return Random(static_cast<int32_t>(static_cast<uint64_t>(ticks) ^ (static_cast<uint64_t>(ticks) >> 32)));
}

uint32_t Random::NextBits() {
    uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int32_t Random::Next() { return static_cast<int32_t>(NextBits() >> 1); }

int32_t Random::Next(int32_t lo, int32_t hi) {
    // An empty range returns lo without drawing, so the sequence does not advance. Otherwise hi is
    // excluded: for -2 and 3 the range is 5, and a draw of 0.5 gives -2 + 2 = 0.
    if (hi <= lo) return lo;
    // The range may exceed int32 (lo negative, hi positive): work in 64 bits.
    int64_t range = static_cast<int64_t>(hi) - lo;
    return static_cast<int32_t>(lo + static_cast<int64_t>(NextDouble() * static_cast<double>(range)));
}

double Random::NextDouble() {
    uint64_t bits = (static_cast<uint64_t>(NextBits()) << 21) ^ (NextBits() >> 11);  // 53 bits
    return static_cast<double>(bits & ((1ULL << 53) - 1)) * (1.0 / 9007199254740992.0);
}

RandomState Random::Save() const {
    RandomState s;
    s.State.reserve(kStateBytes);
    PutU64(s.State, state_);
    PutU64(s.State, increment_);
    return s;
}

std::optional<Random> Random::Restore(const RandomState& state) {
    // The size is tested first so that GetU64 stays within the bytes. The increment must be odd
    // for the generator to reach its full period.
    if (state.State.size() != kStateBytes || (GetU64(state.State, 8) & 1u) == 0) {
        engine::Log::Error("Random.Restore: expected " + std::to_string(kStateBytes) +
                           " bytes of a saved generator, found " + std::to_string(state.State.size()) +
                           (state.State.size() == kStateBytes ? " with an invalid stream" : ""));
        return std::nullopt;
    }
    return Random(GetU64(state.State, 0), GetU64(state.State, 8));
}

}  // namespace Tessel
