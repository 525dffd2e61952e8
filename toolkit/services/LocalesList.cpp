/*
 * Registers the list asset and checks it after loading, reporting each null entry by index rather
 * than stopping at the first.
 */
#include "toolkit/services/LocalesList.h"

#include <string>

#include "engine/reflect/ReadContext.h"

ENGINE_REGISTER_TYPE(Tessel::Localization::LocalesList);

namespace Tessel::Localization {

void LocalesList::OnLoaded(engine::ReadContext& ctx) {
    for (size_t i = 0; i < locales.size(); ++i)
        if (!locales[i]) ctx.Error("locales[" + std::to_string(i) + "] names no locale");
}

}  // namespace Tessel::Localization
