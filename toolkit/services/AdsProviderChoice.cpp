/*
 * On Awake, assigns the fake or the network provider to the ads controller, replacing whatever it
 * held. Ad requests made before that use the controller's earlier provider.
 */
#include "toolkit/services/AdsProviderChoice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_TYPE(Tessel::Ads::AdsSettings);
ENGINE_REGISTER_TYPE(Tessel::Ads::AdsProviderChoice);

namespace Tessel::Ads {

void AdsProviderChoice::Awake() {
    AdsController* controller = ads.Get();
    if (!controller) {
        engine::Log::Error("AdsProviderChoice " + gameObject()->name +
                           ": field ads: no AdsController to wire");
        return;
    }
    // Missing settings are not fatal: the network provider is wired, the same result as useFakeAds
    // being false.
    if (!settings) {
        engine::Log::Error("AdsProviderChoice " + gameObject()->name +
                           ": field settings: no AdsSettings; the ad network's slot is kept");
        controller->provider = networkProvider;
        return;
    }
    controller->provider = settings->useFakeAds ? fakeProvider : networkProvider;
}

}  // namespace Tessel::Ads
