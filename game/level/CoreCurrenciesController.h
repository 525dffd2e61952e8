#pragma once
// CoreCurrenciesController: the coins won in the level being played, which can be
// multiplied once per level. A plain object owned by the core game.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/core/CoreCurrenciesDef.h"

class CoreCurrenciesController {
public:
    // Called with (coins won, object they come from).
    engine::CallbackList<int32_t, engine::Transform*> onWinCurrencies;
    engine::CallbackList<> onMultiplyCurrencies;

    const CoreCurrenciesDef* Def() const { return def_; }
    void SetDef(const CoreCurrenciesDef* def) { def_ = def; }
    int32_t CurrenciesWon() const { return currenciesWon_; }
    void SetCurrenciesWon(int32_t won) { currenciesWon_ = won; }
    bool CurrenciesMultiplied() const { return currenciesMultiplied_; }
    void SetCurrenciesMultiplied(bool multiplied) { currenciesMultiplied_ = multiplied; }

    void Setup(const CoreCurrenciesDef* def) { def_ = def; }
    void Reset();
    void WinCurrency(int32_t count, engine::Transform* from);
    // Once per level: wins (currencyMultiplier - 1) x the coins won so far. Without a Def
    // an error is logged and nothing changes.
    void MultiplyCurrencies(engine::Transform* from);

private:
    const CoreCurrenciesDef* def_ = nullptr;
    int32_t currenciesWon_ = 0;
    bool currenciesMultiplied_ = false;
};
