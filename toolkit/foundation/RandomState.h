#pragma once
// RandomState: the saved state of a Tessel::Random, as opaque bytes. Produced by
// Random::Save and read back by Random::Restore; the layout belongs to Random.
#include <cstdint>
#include <vector>

namespace Tessel {

struct RandomState {
    std::vector<uint8_t> State;

    template <class R>
    static void Reflect(R& r) {
        r.Field("State", &RandomState::State);
    }
};

}  // namespace Tessel
