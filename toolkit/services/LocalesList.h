#pragma once
// LocalesList: the languages the game ships (data asset); the first one is the default,
// used when the device's language has no locale of its own.
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"
#include "toolkit/services/LocaleDef.h"

namespace Tessel::Localization {

class LocalesList final : public engine::Asset {
public:
    std::vector<const LocaleDef*> locales;  // assets, not owned; none of them null once loaded

    template <class R>
    static void Reflect(R& r) {
        r.Field("locales", &LocalesList::locales);
    }

    void OnLoaded(engine::ReadContext& ctx) override;
};

}  // namespace Tessel::Localization
