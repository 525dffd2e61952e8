#pragma once
// Plays a clip into the mix, optionally through a mixer group. The sound starts with
// Play() (or when the source is enabled, with playOnAwake) and ends at the clip's end
// unless it loops; disabling the source or its object stops it. Playback advances with
// the frame loop's unscaled time, whichever device is open.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
public:
    const AudioClip* clip = nullptr;
    AudioMixerGroup* outputGroup = nullptr;  // none: straight to the output; must outlive the source
    float volume = 1;                        // 0..1
    float pitch = 1;                         // playback speed, kept within [0.01, 8]
    bool loop = false;
    bool playOnAwake = true;  // play whenever the source becomes enabled
    float spatialBlend = 0;   // 0: plain stereo; 1: placed by distance and side from the listener
    float minDistance = 1;    // world units: full volume this close
    float maxDistance = 500;  // world units: no quieter beyond

    template <class R>
    static void Reflect(R& r) {
        r.Field("clip", &AudioSource::clip);
        r.Field("outputGroup", &AudioSource::outputGroup);
        r.Field("volume", &AudioSource::volume);
        r.Field("pitch", &AudioSource::pitch);
        r.Field("loop", &AudioSource::loop);
        r.Field("playOnAwake", &AudioSource::playOnAwake);
        r.Field("spatialBlend", &AudioSource::spatialBlend);
        r.Field("minDistance", &AudioSource::minDistance);
        r.Field("maxDistance", &AudioSource::maxDistance);
        r.Method("Play", &AudioSource::Play);
        r.Method("Stop", &AudioSource::Stop);
    }

    // From the start of the clip (a playing clip restarts). Without a clip nothing plays;
    // on a disabled source a warning is logged and nothing plays.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const;  // seconds into the clip

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    double position_ = 0;                 // frames into the clip
    float gainLeft_ = 0, gainRight_ = 0;  // applied at the end of the last mixed block
    bool playing_ = false;
    bool fresh_ = true;              // no block mixed since Play: no gain ramp from the old values
    AudioSystem* system_ = nullptr;  // set while registered for mixing
};

}  // namespace engine
