#pragma once
// CoreCurrenciesDef: currency tuning, inline in CoreDef. currencyMultiplier is the factor
// a level's coins are multiplied by (once per level).
#include <cstdint>

struct CoreCurrenciesDef {
    int32_t currencyMultiplier = 1;

    template <class R>
    static void Reflect(R& r) {
        r.Field("currencyMultiplier", &CoreCurrenciesDef::currencyMultiplier);
    }
};
