/*
 * Routes ad requests to the wired provider. Both kinds of video share ShowVideo, which checks the
 * callback, then the provider, then readiness, and either hands the callback to the provider or
 * answers Failed itself. Banner calls have no callback, so their failures appear only in the log.
 */
#include "toolkit/services/AdsController.h"

#include "engine/core/Log.h"

ENGINE_REGISTER_TYPE(Tessel::Ads::AdsController);

namespace Tessel::Ads {

namespace {
constexpr const char* kNoProvider = "No video provider defined";
}

void AdsController::ShowVideoAd(AdCallback callback) { ShowVideo(std::move(callback), false); }

void AdsController::ShowRewardedAd(AdCallback callback) { ShowVideo(std::move(callback), true); }

void AdsController::ShowVideo(AdCallback callback, bool rewarded) {
    engine::Log::Info(rewarded ? "ShowRewardedAd" : "ShowVideoAd");
    // Checked before anything else because the failure paths below invoke the callback, and
    // calling an empty std::function throws std::bad_function_call.
    if (!callback) {
        // A request without a callback could never learn its outcome; nothing is shown.
        engine::Log::Error(std::string(rewarded ? "ShowRewardedAd" : "ShowVideoAd") +
                           " called without a callback");
        return;
    }
    IAdsProvider* source = provider.Get();
    if (!source) {
        engine::Log::Error(kNoProvider);
        callback(AdResult::Failed);
        return;
    }
    // Readiness is asked for the requested kind only; a ready interstitial never stands in for a
    // rewarded video.
    if (rewarded ? source->RewardedReady() : source->InterstitialReady()) {
        if (rewarded)
            source->ShowRewardedAd(std::move(callback));
        else
            source->ShowInterstitialAd(std::move(callback));
        return;
    }
    engine::Log::Info(rewarded ? "Rewarded ad provider not ready" : "Interstitial ad provider not ready");
    // Runs before ShowVideo returns, so callers must be prepared for their callback to fire inside
    // the request.
    callback(AdResult::Failed);
}

bool AdsController::RewardedVideoReady() { return provider && provider->RewardedReady(); }

bool AdsController::BannerReady() { return provider && provider->BannerReady(); }

void AdsController::ShowBanner() {
    engine::Log::Info("ShowBanner");
    if (!provider) {
        engine::Log::Error(kNoProvider);
        return;
    }
    if (provider->BannerReady())
        provider->ShowBanner();
    else
        engine::Log::Info("Banner ad provider not ready");
}

void AdsController::HideBanner() {
    engine::Log::Info("HideBanner");
    if (!provider) {
        engine::Log::Error(kNoProvider);
        return;
    }
    // Needs no readiness check, unlike ShowBanner: the hide request is forwarded whenever a
    // provider is set.
    provider->HideBanner();
}

}  // namespace Tessel::Ads
