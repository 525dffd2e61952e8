#pragma once
// FpsCounter: shows the frame rate, as a whole number renewed every refreshRate seconds
// of unscaled time. Hidden from the start unless startVisible; hidden, it counts nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/ui/TextWrapper.h"

namespace Tessel {

class FpsCounter final : public engine::Component {
public:
    float refreshRate = 1;  // seconds
    engine::Ref<TextWrapper> targetText;
    bool startVisible = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("refreshRate", &FpsCounter::refreshRate);
        r.Field("targetText", &FpsCounter::targetText);
        r.Field("startVisible", &FpsCounter::startVisible);
        r.Method("ToggleVisibility", &FpsCounter::ToggleVisibility);
    }

    // Flips its own object between active and inactive.
    void ToggleVisibility();
    const std::string& LastFpsValueStr() const { return lastFpsValueStr; }

    void Start() override;
    void Update() override;

private:
    int frameCount = 0;
    float accum = 0;  // seconds of unscaled time in the current window
    std::string lastFpsValueStr;
};

}  // namespace Tessel
