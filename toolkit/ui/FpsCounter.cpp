/*
 * Averages the frame rate over a window: frames and unscaled time add up until the window exceeds
 * refreshRate, then the result is shown and both start again.
 */
#include "toolkit/ui/FpsCounter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_TYPE(Tessel::FpsCounter);

namespace Tessel {

void FpsCounter::ToggleVisibility() { gameObject()->SetActive(!gameObject()->activeSelf()); }

void FpsCounter::Start() {
    frameCount = 0;
    accum = 0;
    if (!startVisible) gameObject()->SetActive(false);
}

void FpsCounter::Update() {
    ++frameCount;
    accum += Time().unscaledDeltaTime;
    if (accum <= refreshRate) return;
    // For example, 61 frames in 1.01 seconds give 60.4, shown as "60".
    const double fps = frameCount / double(accum);
    lastFpsValueStr = std::to_string(static_cast<long long>(std::llround(fps)));
    frameCount = 0;
    accum = 0;
    if (targetText) targetText->SetText(lastFpsValueStr);
}

}  // namespace Tessel
