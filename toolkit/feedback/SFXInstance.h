#pragma once
// SFXInstance: the player object of a sound effect. With autoDestroyOnEnd it removes its
// object once its source has stopped, or as soon as the object is disabled (its parent
// deactivated, a pooled effect given back), removal taking effect at the end of the frame.
// It can raise its source's pitch by semitones, one by one or walking a scale, for rising
// sequences of sounds.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tessel {

class SFXInstance final : public engine::Component {
public:
    // Semitone steps of the scales walked by RisingPitchShiftingScale.
    static const std::vector<int> majorScale;
    static const std::vector<int> majorScaleMirrored;
    static const std::vector<int> majorScaleLoop;  // each pass of 7 steps ends 2 semitones lower
    static const std::vector<int> test;

    bool autoDestroyOnEnd = true;
    engine::Ref<engine::AudioSource> audioSource;  // looked up on the object at creation if unset

    template <class R>
    static void Reflect(R& r) {
        r.Field("autoDestroyOnEnd", &SFXInstance::autoDestroyOnEnd);
        r.Field("audioSource", &SFXInstance::audioSource);
    }

    // pitch = 1.06 ^ semitoneCount (a factor of 1.06 per semitone).
    void RisingPitchShiftingSemiTone(int semitoneCount);
    // Pitch from the sum of the first `count` steps of `scale`, cycling through it; a count
    // of 0 or less (or an empty scale) gives pitch 1.
    void RisingPitchShiftingScale(const std::vector<int>& scale, int count);
    static int ScaleSemitones(const std::vector<int>& scale, int count);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace Tessel
