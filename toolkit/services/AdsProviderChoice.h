#pragma once
// AdsProviderChoice: wires the ads facade to the provider the build asks for, at creation:
// the mock ads (FakeAdsProvider) in a test build, the ad network's slot otherwise. The
// choice is authored data (AdsSettings), not code.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"
#include "toolkit/services/AdsController.h"
#include "toolkit/services/IAdsProvider.h"

namespace Tessel::Ads {

// The build's ads setting (data asset).
class AdsSettings final : public engine::Asset {
public:
    bool useFakeAds = false;  // a test build: the in-game mock ads

    template <class R>
    static void Reflect(R& r) {
        r.Field("useFakeAds", &AdsSettings::useFakeAds);
    }
};

class AdsProviderChoice final : public engine::Component {
public:
    const AdsSettings* settings = nullptr;
    engine::Ref<AdsController> ads;
    engine::Ref<IAdsProvider> fakeProvider;
    engine::Ref<IAdsProvider> networkProvider;

    template <class R>
    static void Reflect(R& r) {
        r.Field("settings", &AdsProviderChoice::settings);
        r.Field("ads", &AdsProviderChoice::ads);
        r.Field("fakeProvider", &AdsProviderChoice::fakeProvider);
        r.Field("networkProvider", &AdsProviderChoice::networkProvider);
    }

    void Awake() override;
};

}  // namespace Tessel::Ads
