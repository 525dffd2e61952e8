#pragma once
// MetaDef: the application shell's meta tuning asset; it has no fields yet.
#include "engine/reflect/Asset.h"

class MetaDef final : public engine::Asset {
public:
    template <class R>
    static void Reflect(R&) {}
};
