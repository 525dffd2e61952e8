/*
 * Ends a one-shot sound's object and computes pitch for rising sequences. Update polls the source,
 * while OnDisable covers an object switched off mid-sound. For pitch, ScaleSemitones sums scale
 * steps and RisingPitchShiftingSemiTone turns the total into a factor.
 */
#include "toolkit/feedback/SFXInstance.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "toolkit/foundation/ComponentsUtils.h"

namespace Tessel {

ENGINE_REGISTER_TYPE(SFXInstance);

const std::vector<int> SFXInstance::majorScale = {2, 2, 1, 2, 2, 2, 1};
// Climbs 12 semitones in seven steps, then descends 12, so each full pass returns to the start.
const std::vector<int> SFXInstance::majorScaleMirrored = {2, 2, 1, 2, 2, 2, 1, -1, -2, -2, -2, -1, -2, -2};
const std::vector<int> SFXInstance::majorScaleLoop = {2, 2, 1, 2, 2, 2, -13};
const std::vector<int> SFXInstance::test = {2, 2, 1, -5, 0, 2, 2, 1, 2, -7};

void SFXInstance::Awake() { ComponentsUtils::GetRequiredComponent(this, audioSource); }

void SFXInstance::Update() {
    if (autoDestroyOnEnd && (!audioSource || !audioSource->isPlaying())) GetEngine().Destroy(gameObject());
}

// Deferred: the object is in the middle of being deactivated.
void SFXInstance::OnDisable() {
    if (autoDestroyOnEnd) GetEngine().Destroy(gameObject());
}

int SFXInstance::ScaleSemitones(const std::vector<int>& scale, int count) {
    if (scale.empty()) return 0;
    int n = 0;
    // With majorScale and count 8, one pass gives 12 and the wrapped first step adds 2, making 14.
    for (int i = 0; i < count; ++i) n += scale[i % scale.size()];
    return n;
}

void SFXInstance::RisingPitchShiftingSemiTone(int semitoneCount) {
    // Assigned rather than multiplied, so repeated calls do not accumulate.
    if (audioSource) audioSource->pitch = static_cast<float>(std::pow(1.06, semitoneCount));
}

void SFXInstance::RisingPitchShiftingScale(const std::vector<int>& scale, int count) {
    RisingPitchShiftingSemiTone(ScaleSemitones(scale, count));
}

}  // namespace Tessel
