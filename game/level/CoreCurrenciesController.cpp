/*
 * Keeps the level's coin count within 32 bits. Both ways of winning coins end in WinCurrency,
 * which trims the amount, adds it and then invokes the callback, so a listener already reads the
 * new total. MultiplyCurrencies works once, until Reset clears the flag; Reset leaves the Def in
 * place.
 */
#include "game/level/CoreCurrenciesController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace {
constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
constexpr int64_t kLeast = std::numeric_limits<int32_t>::min();

// The part of `count` that keeps `won` + count within 32 bits.
int32_t WithinRange(int32_t won, int64_t count) {
    // The bounds are computed in 64 bits, so the subtractions cannot overflow. With won =
    // 2147483640 and count = 10 the upper bound is 7, and 7 is returned.
    const int64_t kept = std::clamp(count, kLeast - won, kMost - won);
    if (kept != count)
        engine::Log::Warning("CoreCurrenciesController: " + std::to_string(count) + " coins added to " +
                             std::to_string(won) + " would overflow the level's count; " +
                             std::to_string(kept) + " are won");
    return int32_t(kept);
}
}  // namespace

void CoreCurrenciesController::Reset() {
    currenciesWon_ = 0;
    currenciesMultiplied_ = false;
}

void CoreCurrenciesController::WinCurrency(int32_t count, engine::Transform* from) {
    count = WithinRange(currenciesWon_, count);
    currenciesWon_ += count;
    onWinCurrencies.Invoke(count, from);
}

// With 40 coins won and a multiplier of 3, 80 more are won, for a total of 120.
void CoreCurrenciesController::MultiplyCurrencies(engine::Transform* from) {
    if (currenciesMultiplied_) return;
    if (!def_) {
        ENGINE_FAIL("CoreCurrenciesController.MultiplyCurrencies: no CoreCurrenciesDef was set up");
        return;
    }
    // In 64 bits: the product of two 32-bit counts can exceed 32.
    WinCurrency(WithinRange(currenciesWon_, (int64_t(def_->currencyMultiplier) - 1) * currenciesWon_), from);
    currenciesMultiplied_ = true;
    onMultiplyCurrencies.Invoke();
}
