#pragma once
// ScoreController: the score of the level being played; reset at every warm-up.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/core/CoreBehaviour.h"

enum class ScoreType : int32_t { DEFAULT_SCORE = 0 };

// Raised after each increase with (amount, scoring object, kind); Score holds the new total.
using ScoreEvent = engine::Event<int32_t, engine::Transform*, ScoreType>;

class ScoreController final : public CoreBehaviour {
public:
    ScoreEvent onScore;

    int64_t Score() const { return score_; }
    void SetScore(int64_t score) { score_ = score; }

    void Setup() { score_ = 0; }
    void Reset() { score_ = 0; }
    void IncScore(int64_t inc, engine::Transform* obj, ScoreType type);

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
        r.Field("onScore", &ScoreController::onScore);
    }

private:
    int64_t score_ = 0;
};
