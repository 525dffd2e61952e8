#pragma once
// AdsController: the facade the game asks for ads. It forwards to its provider when one is
// wired and ready; otherwise a video request is answered Failed at once (with the reason
// logged) and a banner request does nothing.
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "toolkit/services/IAdsProvider.h"

namespace Tessel::Ads {

class AdsController final : public engine::Component {
public:
    engine::Ref<IAdsProvider> provider;

    // An interstitial video; `callback` must be set.
    void ShowVideoAd(AdCallback callback);
    // A rewarded video; `callback` must be set.
    void ShowRewardedAd(AdCallback callback);
    bool RewardedVideoReady();
    bool BannerReady();
    void ShowBanner();
    void HideBanner();

    template <class R>
    static void Reflect(R& r) {
        r.Field("provider", &AdsController::provider);
        r.Method("ShowBanner", &AdsController::ShowBanner);
        r.Method("HideBanner", &AdsController::HideBanner);
    }

private:
    void ShowVideo(AdCallback callback, bool rewarded);
};

}  // namespace Tessel::Ads
