/*
 * Links named groups into a tree and turns their decibel volumes into linear gains. Build checks
 * the names and resolves them to pointers, and runs on load or after groups are filled in code.
 * SetFloat and GetFloat go from a parameter name to its group's volume, and GroupGain reads those
 * volumes afresh on each call, so a change shows in the next gain computed. The ValueTraits
 * functions at the end convert between group pointers and their text form in data.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioMixer);

float AudioMixer::DecibelsToGain(float decibels) {
    // The threshold itself is silent: −80 gives exactly 0, while 0 dB gives 1 and −20 dB gives
    // 0.1.
    if (!(decibels > kSilenceDb)) return 0.0f;  // NaN counts as silence too
    return std::pow(10.0f, decibels / 20.0f);
}

std::unique_ptr<AudioMixer> AudioMixer::MakeDefault() {
    auto mixer = std::make_unique<AudioMixer>();
    for (const char* name : {"Master", "Music", "SFX"}) {
        AudioMixerGroup group;
        group.name = name;
        if (group.name != "Master") group.parent = "Master";
        mixer->groups.push_back(group);
    }
    mixer->exposedParameters = {{"MasterVolume", "Master"}, {"MusicVolume", "Music"}, {"SFXVolume", "SFX"}};
    std::string error;
    // The result is not checked because this fixed set meets every rule: unique names, known
    // parents, no loop.
    mixer->Build(error);
    return mixer;
}

bool AudioMixer::Build(std::string& error) {
    // Cleared first, so a failed rebuild leaves the mixer marked as not built even if an earlier
    // one succeeded.
    built_ = false;
    for (size_t i = 0; i < groups.size(); ++i) {
        AudioMixerGroup& g = groups[i];
        if (g.name.empty()) {
            error = "groups[" + std::to_string(i) + "] has no name";
            return false;
        }
        // Names must be unique because parents, parameters and data references all find a group by
        // name, and FindGroup returns the first match.
        for (size_t k = 0; k < i; ++k)
            if (groups[k].name == g.name) {
                error = "two groups are named \"" + g.name + "\"";
                return false;
            }
    }
    // The links point into the `groups` vector and at this mixer. Adding or removing groups
    // afterwards can leave them dangling until Build runs again. A group with an empty parent is a
    // root, and there may be several.
    for (AudioMixerGroup& g : groups) {
        g.mixer_ = this;
        g.parent_ = nullptr;
        if (g.parent.empty()) continue;
        g.parent_ = FindGroup(g.parent);
        if (!g.parent_) {
            error = "group \"" + g.name + "\" names an unknown parent \"" + g.parent + "\"";
            return false;
        }
    }
    for (const AudioMixerGroup& g : groups) {
        size_t depth = 0;
        // Without a loop a group has fewer ancestors than there are groups, so with 3 groups a
        // fourth step upwards proves a loop. GroupGain walks the same links with no limit of its
        // own and relies on this check to end.
        for (const AudioMixerGroup* p = g.parent_; p; p = p->parent_)
            if (++depth > groups.size()) {
                error = "group \"" + g.name + "\" is its own ancestor";
                return false;
            }
    }
    // Checked here so that a bad reference is reported on load and not at the first SetFloat.
    // Parameter names may repeat; the first one wins on lookup.
    for (const AudioMixerParameter& p : exposedParameters)
        if (!FindGroup(p.group)) {
            error = "parameter \"" + p.name + "\" names an unknown group \"" + p.group + "\"";
            return false;
        }
    built_ = true;
    return true;
}

void AudioMixer::OnLoaded(ReadContext& ctx) {
    std::string error;
    if (!Build(error)) ctx.Error(error);
}

std::string AudioMixer::Describe() const {
    return assetPath.empty() ? "AudioMixer" : "AudioMixer " + assetPath;
}

const AudioMixerParameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const AudioMixerParameter& p : exposedParameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const AudioMixerParameter* p = FindParameter(name);
    AudioMixerGroup* g = p ? FindGroup(p->group) : nullptr;
    if (!g) {
        Log::Warning(Describe() + ": SetFloat: no exposed parameter \"" + std::string(name) + "\"");
        return false;
    }
    // Rejecting the value keeps the group's previous volume. Other values are stored without
    // clamping, and anything at or below the silence threshold becomes zero gain later.
    if (std::isnan(decibels)) {
        Log::Warning(Describe() + ": SetFloat(\"" + std::string(name) + "\"): the value is not a number");
        return false;
    }
    g->volume = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const AudioMixerParameter* p = FindParameter(name);
    const AudioMixerGroup* g = p ? FindGroup(p->group) : nullptr;
    if (!g) return false;
    decibels = g->volume;
    return true;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    for (AudioMixerGroup& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    // Casting const away is sound because the other overload only searches and changes nothing.
    return const_cast<AudioMixer*>(this)->FindGroup(name);
}

float AudioMixer::GroupGain(const AudioMixerGroup& group) const {
    float gain = 1.0f;
    if (!built_) return gain;
    // Multiplying gains equals adding decibels: a group at −14 dB under a parent at −6 dB gives
    // −20 dB, a gain of 0.1. One silent ancestor makes the product 0.
    for (const AudioMixerGroup* g = &group; g; g = g->parent_) gain *= DecibelsToGain(g->volume);
    return gain;
}

bool ValueTraits<AudioMixerGroup*>::Read(AudioMixerGroup*& v, const Json& j, ReadContext& ctx) {
    v = nullptr;
    // Null is a valid value meaning no group, so it succeeds without an error.
    if (j.is_null()) return true;
    // A value that is not a string becomes empty text, which has no colon and so gets the same
    // format error below.
    const std::string text = j.is_string() ? j.get<std::string>() : std::string();
    // Splitting at the last colon lets the mixer path contain colons itself, but not the group
    // name.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
        ctx.Error("expected a mixer group as \"mixer-path:GroupName\"");
        return false;
    }
    if (!ctx.assets) {
        ctx.Error("mixer groups cannot be resolved here");
        return false;
    }
    const std::string path = text.substr(0, colon), groupName = text.substr(colon + 1);
    // The const is cast away because volumes are changed through the shared asset. The pointer
    // stored in `v` belongs to that mixer and must not be deleted.
    auto* mixer =
        static_cast<AudioMixer*>(const_cast<void*>(ctx.assets->LoadAsset(path, TypeOf<AudioMixer>())));
    if (!mixer) {
        ctx.Error("mixer \"" + path + "\" could not be loaded");
        return false;
    }
    v = mixer->FindGroup(groupName);
    if (!v) ctx.Error("mixer \"" + path + "\" has no group \"" + groupName + "\"");
    return v != nullptr;
}

void ValueTraits<AudioMixerGroup*>::Write(AudioMixerGroup* const& v, Json& out, WriteContext&) {
    // A group that Build has not linked has no mixer to name, so it is written as null.
    out = v && v->mixer() ? Json(v->mixer()->assetPath + ":" + v->name) : Json(nullptr);
}

}  // namespace engine
