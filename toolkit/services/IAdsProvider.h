#pragma once
// IAdsProvider: one interchangeable source of video and banner ads behind the AdsController.
// A provider answers whether each kind is ready and shows it; a shown video reports its
// outcome through the callback it was given, exactly once.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace Tessel::Ads {

enum class AdResult : int32_t { Finished = 0, Skipped = 1, Failed = 2 };

using AdCallback = std::function<void(AdResult)>;

class IAdsProvider : public engine::Component {
public:
    virtual bool InterstitialReady() = 0;
    virtual void ShowInterstitialAd(AdCallback callback) = 0;
    virtual bool RewardedReady() = 0;
    virtual void ShowRewardedAd(AdCallback callback) = 0;
    virtual bool BannerReady() { return false; }
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
};

}  // namespace Tessel::Ads
