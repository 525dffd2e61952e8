#pragma once
// SFXVoices: the scene's fixed set of sound-effect players (voices), made when it wakes,
// voiceCount of them, as children of its object. SFX::Play takes one per play instead of
// creating a player; a voice is free again as soon as its sound ends, so overlapping plays
// of one sound each get their own voice.
// When every voice is busy, the play takes, restarting it with the new sound, the voice
// that started the same clip longest ago or, with no voice playing that clip, the voice
// whose sound started longest ago. A voice its caller set looping is never taken; with all
// of them looping, the play is dropped (nullptr). Music and the paint loop are sources of
// their own, outside the pool, and so are never cut.
// A voice handed out is valid until its sound ends or is taken over: callers adjust it at
// once (pitch, volume) and do not keep it.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "toolkit/feedback/SFXInstance.h"
#include "toolkit/foundation/UniqueInstance.h"

namespace Tessel {

class SFXVoices final : public UniqueInstance<SFXVoices> {
public:
    int voiceCount = 16;

    template <class R>
    static void Reflect(R& r) {
        r.Field("voiceCount", &SFXVoices::voiceCount);
    }

    // Starts `clip` (through `group`, or straight to the output) on a voice at volume 1 and
    // pitch 1, not looping, unplaced; the voice is named "SFX_" + the clip's name. nullptr
    // without a clip, or when no voice can be had.
    SFXInstance* Play(const engine::AudioClip* clip, engine::AudioMixerGroup* group);

    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    int BusyCount() const;

protected:
    void AwakeInstance() override;

private:
    struct Voice {
        engine::Ref<SFXInstance> player;
        uint64_t startedAt = 0;  // play number of its current sound
    };
    Voice* Pick(const engine::AudioClip* clip);

    std::vector<Voice> voices_;
    uint64_t plays_ = 0;
};

}  // namespace Tessel
