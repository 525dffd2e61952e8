#pragma once
// FakeAdsProvider: the testers' ad provider. Its videos are in-game mock ads
// (UIFakeVideoAd), one panel for interstitials and one for rewarded videos; a kind is
// ready when its panel is wired. Banners are never ready.
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "toolkit/services/IAdsProvider.h"
#include "toolkit/services/UIFakeVideoAd.h"

namespace Tessel::Ads {

class FakeAdsProvider final : public IAdsProvider {
public:
    engine::Ref<UIFakeVideoAd> fakeVideoAdObj;
    engine::Ref<UIFakeVideoAd> fakeRewardedVideoAdObj;

    bool InterstitialReady() override { return bool(fakeVideoAdObj); }
    void ShowInterstitialAd(AdCallback callback) override { Show(fakeVideoAdObj.Get(), std::move(callback)); }
    bool RewardedReady() override { return bool(fakeRewardedVideoAdObj); }
    void ShowRewardedAd(AdCallback callback) override {
        Show(fakeRewardedVideoAdObj.Get(), std::move(callback));
    }

    template <class R>
    static void Reflect(R& r) {
        r.Field("fakeVideoAdObj", &FakeAdsProvider::fakeVideoAdObj);
        r.Field("fakeRewardedVideoAdObj", &FakeAdsProvider::fakeRewardedVideoAdObj);
    }

private:
    // A panel gone since the readiness was asked fails the request.
    static void Show(UIFakeVideoAd* panel, AdCallback callback) {
        if (panel)
            panel->Show(std::move(callback));
        else
            callback(AdResult::Failed);
    }
};

}  // namespace Tessel::Ads
