#pragma once
// A mixer: a tree of groups, each with a volume in dB, and the volume parameters it
// exposes by name. As a data asset:
//   {"type": "AudioMixer",
//    "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"},
//               {"name": "SFX", "parent": "Master"}],
//    "exposedParameters": [{"name": "MusicVolume", "group": "Music"}, ...]}
// A source names its output group as "audio/mixer.json:SFX" in data. A group's gain is
// its own volume times its parents'; −80 dB or below is silence.
// The mixer carries live state (the parameter values): the asset is shared by everything
// that plays through it in one Engine, and keeps the last values set for the engine's
// life. Groups are fixed once loaded (or once Build succeeded for a mixer made in code):
// pointers to them stay valid as long as the mixer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class AudioMixer;

struct AudioMixerGroup {
    std::string name;
    std::string parent;  // name of the parent group; empty for the root
    float volume = 0;    // dB

    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &AudioMixerGroup::name);
        r.Field("parent", &AudioMixerGroup::parent);
        r.Field("volume", &AudioMixerGroup::volume);
    }

    AudioMixer* mixer() const { return mixer_; }
    AudioMixerGroup* parentGroup() const { return parent_; }

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
};

// A volume parameter exposed under a name; it sets its group's volume.
struct AudioMixerParameter {
    std::string name;
    std::string group;

    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &AudioMixerParameter::name);
        r.Field("group", &AudioMixerParameter::group);
    }
};

class AudioMixer final : public Asset {
public:
    static constexpr float kSilenceDb = -80.0f;

    std::vector<AudioMixerGroup> groups;
    std::vector<AudioMixerParameter> exposedParameters;

    template <class R>
    static void Reflect(R& r) {
        r.Field("groups", &AudioMixer::groups);
        r.Field("exposedParameters", &AudioMixer::exposedParameters);
    }
    void OnLoaded(ReadContext& ctx) override;

    // Links the groups after they were filled in code; false (with the reason) when a
    // name is empty or repeated, a parent or a parameter's group is unknown, or the
    // parents form a loop.
    bool Build(std::string& error);
    // Master, Music and SFX (children of Master) with "MasterVolume", "MusicVolume" and
    // "SFXVolume".
    static std::unique_ptr<AudioMixer> MakeDefault();

    // Sets an exposed parameter (dB). False, with a warning naming the mixer, for an
    // unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    // The exposed parameter's value (dB); false for an unknown name.
    bool GetFloat(std::string_view name, float& decibels) const;

    AudioMixerGroup* FindGroup(std::string_view name);
    const AudioMixerGroup* FindGroup(std::string_view name) const;
    // Linear gain of a group of this mixer, its parents' volumes included.
    float GroupGain(const AudioMixerGroup& group) const;

    static float DecibelsToGain(float decibels);

private:
    const AudioMixerParameter* FindParameter(std::string_view name) const;
    std::string Describe() const;
    bool built_ = false;
};

// A group named in data as "mixer-asset-path:GroupName".
template <>
struct ValueTraits<AudioMixerGroup*> {
    static bool Read(AudioMixerGroup*& v, const Json& j, ReadContext& ctx);
    static void Write(AudioMixerGroup* const& v, Json& out, WriteContext&);
    static void Copy(AudioMixerGroup* const& from, AudioMixerGroup*& to, CopyContext&) { to = from; }
};

}  // namespace engine
