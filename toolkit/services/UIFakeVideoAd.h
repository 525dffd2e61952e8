#pragma once
// UIFakeVideoAd: a full-screen stand-in for a video ad, so that ad flows can be played
// without an ad network. Shown, it runs for `duration` seconds of unscaled time (so it
// runs on while the game is paused or slowed), filling its gauge; then its finish button
// appears, and Finish() reports Finished. Skip() reports Skipped, only when canSkip (the
// skip button shows only then). Either closes the panel.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "toolkit/services/IAdsProvider.h"

namespace Tessel::Ads {

class UIFakeVideoAd final : public engine::Component {
public:
    AdCallback callback;  // of the request being shown
    float duration = 0;   // seconds of unscaled time
    bool canSkip = false;
    engine::Ref<engine::UIImage> gaugeImage;       // optional: a filled image
    engine::Ref<engine::GameObject> finishButton;  // active once the mock video has run
    engine::Ref<engine::GameObject> skipButton;    // optional: active only when canSkip
    double startTime = 0;                          // unscaled

    template <class R>
    static void Reflect(R& r) {
        r.Field("duration", &UIFakeVideoAd::duration);
        r.Field("canSkip", &UIFakeVideoAd::canSkip);
        r.Field("gaugeImage", &UIFakeVideoAd::gaugeImage);
        r.Field("finishButton", &UIFakeVideoAd::finishButton);
        r.Field("skipButton", &UIFakeVideoAd::skipButton);
        r.Method("Finish", &UIFakeVideoAd::Finish);
        r.Method("Skip", &UIFakeVideoAd::Skip);
    }

    void Show(AdCallback onDone);
    void Finish();
    void Skip();
    // The mock video's progress, 0 at Show, 1 or more once it has run.
    float Progress() const;

    void Update() override;

private:
    void Close(AdResult result);
};

}  // namespace Tessel::Ads
