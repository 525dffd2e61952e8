#pragma once
// FX: the root of an effect template and of its instances: what happens at one moment of
// the game (an animator trigger "Play", particle systems, a sound, a trigger on the main
// camera's FXCamAnimator). Code holds the template and asks it for an instance at a place;
// the instance comes from the object pools and everything in it starts. A DelayedDestroy
// on the template gives instances back after their lifetime. An instance keeps its sound's
// default player (SFX::PlayKept) and, pooled, makes it and its particles' room when its
// pool creates it, so that playing a preloaded effect allocates nothing. A pool that has
// no free effect grows by one, made with its player at that play: no sound is dropped. An
// effect copied plainly (not pooled) plays its sound as SFX::Play does: on one of the
// scene's voices when it has them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "toolkit/feedback/SFX.h"
#include "toolkit/foundation/PooledObjectListener.h"

namespace Tessel {

class FX final : public engine::Component, public Pooling::PooledObjectListener {
public:
    static constexpr const char* kPlayTrigger = "Play";

    engine::Ref<engine::Animator> animator;                           // optional
    std::vector<engine::Ref<engine::ParticleSystem>> particlesArray;  // optional
    SFX soundFx;                                                      // optional
    std::string cameraTrigger;                                        // optional
    engine::Ref<engine::Transform> defaultSpawningCont;               // optional
    engine::Ref<engine::ParticleSystem> particles;  // optional, handled before the array (older templates)

    template <class R>
    static void Reflect(R& r) {
        r.Field("animator", &FX::animator);
        r.Field("particlesArray", &FX::particlesArray);
        r.Field("soundFx", &FX::soundFx);
        r.Field("cameraTrigger", &FX::cameraTrigger);
        r.Field("defaultSpawningCont", &FX::defaultSpawningCont);
        r.Field("particles", &FX::particles);
        r.Method("PlayNow", &FX::PlayNow);
    }

    // The sound player of the last play: a pooled instance's own, kept (silent once the
    // effect is given back), a voice (SFXVoices' terms), or a created player (none once it
    // has removed itself).
    SFXInstance* SfxInstance() const { return sfxInstance_.Get(); }

    // Plays `fx` if a template is given; nothing otherwise.
    static void TryPlayInstance(FX* fx, engine::Transform* spawnerObj, engine::Transform* otherParent);
    // On the template: an instance parented to otherParent (default: spawnerObj, itself
    // defaulting to defaultSpawningCont), placed and turned like spawnerObj, playing.
    // With no place at all it stays at the origin of the scene's root.
    FX* PlayInstance(engine::Transform* spawnerObj, engine::Transform* otherParent);
    void PlayNow() { PlayInstance(nullptr, nullptr); }
    void PlayParticles();
    void StopParticles();

    void OnPooled() override;
    void OnRelease() override {}
    void OnReset() override {}

private:
    void Play();
    engine::Ref<SFXInstance> sfxInstance_;
};

}  // namespace Tessel
