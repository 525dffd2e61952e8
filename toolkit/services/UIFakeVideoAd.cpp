/*
 * Plays a pretend video by comparing the unscaled clock with the time stored at Show. Update turns
 * that progress into the gauge's fill and the finish button's visibility, and Finish and Skip both
 * end in Close, which hands the result to the callback.
 */
#include "toolkit/services/UIFakeVideoAd.h"

#include <algorithm>

#include "engine/core/Engine.h"

ENGINE_REGISTER_TYPE(Tessel::Ads::UIFakeVideoAd);

namespace Tessel::Ads {

void UIFakeVideoAd::Show(AdCallback onDone) {
    gameObject()->SetActive(true);
    callback = std::move(onDone);
    startTime = GetEngine().Time().unscaledTime;
    if (engine::UIImage* gauge = gaugeImage.Get()) gauge->SetFillAmount(0);
    if (engine::GameObject* finish = finishButton.Get()) finish->SetActive(false);
    if (engine::GameObject* skip = skipButton.Get()) skip->SetActive(canSkip);
}

float UIFakeVideoAd::Progress() const {
    const double elapsed = GetEngine().Time().unscaledTime - startTime;
    // A zero-length video has run at once.
    return duration > 0 ? float(elapsed / duration) : 1.0f;
}

void UIFakeVideoAd::Update() {
    const float progress = Progress();
    // Progress keeps growing past 1 while the panel waits to be closed, so the fill is capped
    // here.
    if (engine::UIImage* gauge = gaugeImage.Get()) gauge->SetFillAmount(std::min(progress, 1.0f));
    if (engine::GameObject* finish = finishButton.Get()) finish->SetActive(progress >= 1);
}

void UIFakeVideoAd::Close(AdResult result) {
    // Taken first: a callback that shows another ad on this panel gets its own.
    AdCallback done = std::move(callback);
    // A moved-from std::function has no specified content; clearing it ensures that a second Close
    // reports nothing.
    callback = nullptr;
    // Hidden before the callback runs, so that an ad the callback shows on this panel stays
    // visible.
    gameObject()->SetActive(false);
    if (done) done(result);
}

void UIFakeVideoAd::Finish() { Close(AdResult::Finished); }

void UIFakeVideoAd::Skip() {
    if (canSkip) Close(AdResult::Skipped);
}

}  // namespace Tessel::Ads
