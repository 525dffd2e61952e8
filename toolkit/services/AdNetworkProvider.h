#pragma once
// AdNetworkProvider: the slot for a real ad network. No network is linked in this build, so
// nothing is ever ready and every video request is answered Failed at once. The placement
// and application identifiers are authored for the day a network is linked.
#include <string>

#include "engine/reflect/TypeInfo.h"
#include "toolkit/services/IAdsProvider.h"

namespace Tessel::Ads {

class AdNetworkProvider final : public IAdsProvider {
public:
    std::string rewardedPlacementId = "rewardedVideo";
    std::string simplePlacementId = "video";
    std::string bannerPlacementId = "banner";
    std::string androidGameId;
    std::string iosGameId;
    bool debugMode = false;

    bool InterstitialReady() override { return false; }
    void ShowInterstitialAd(AdCallback callback) override { callback(AdResult::Failed); }
    bool RewardedReady() override { return false; }
    void ShowRewardedAd(AdCallback callback) override { callback(AdResult::Failed); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("rewardedPlacementId", &AdNetworkProvider::rewardedPlacementId);
        r.Field("simplePlacementId", &AdNetworkProvider::simplePlacementId);
        r.Field("bannerPlacementId", &AdNetworkProvider::bannerPlacementId);
        r.Field("androidGameId", &AdNetworkProvider::androidGameId);
        r.Field("iosGameId", &AdNetworkProvider::iosGameId);
        r.Field("debugMode", &AdNetworkProvider::debugMode);
    }
};

}  // namespace Tessel::Ads
