/*
 * Registers the locale asset type and hands its preview to the scene's manager, bypassing the
 * language search.
 */
#include "toolkit/services/LocaleDef.h"

#include "toolkit/services/LocalizationManager.h"

ENGINE_REGISTER_TYPE(Tessel::Localization::LocaleDef);

namespace Tessel::Localization {

void LocaleDef::Test() const {
    if (LocalizationManager* manager = LocalizationManager::Instance()) manager->TestLocale(this);
}

}  // namespace Tessel::Localization
