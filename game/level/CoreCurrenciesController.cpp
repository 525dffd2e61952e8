#include "game/level/CoreCurrenciesController.h"

#include "engine/core/Assert.h"

void CoreCurrenciesController::Reset() {
    currenciesWon_ = 0;
    currenciesMultiplied_ = false;
}

void CoreCurrenciesController::WinCurrency(int32_t count, engine::Transform* from) {
    currenciesWon_ += count;
    onWinCurrencies.Invoke(count, from);
}

void CoreCurrenciesController::MultiplyCurrencies(engine::Transform* from) {
    if (currenciesMultiplied_) return;
    if (!def_) {
        ENGINE_FAIL("CoreCurrenciesController.MultiplyCurrencies: no CoreCurrenciesDef was set up");
        return;
    }
    WinCurrency((def_->currencyMultiplier - 1) * currenciesWon_, from);
    currenciesMultiplied_ = true;
    onMultiplyCurrencies.Invoke();
}
