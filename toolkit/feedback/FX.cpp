/*
 * Turns an effect template into a running instance: PlayInstance takes a copy from the pools,
 * activates it, starts it and then places it. Play sets off the animator, the particles, the sound
 * and the camera trigger in that order, skipping whatever is not set. OnPooled does the costly
 * preparation early and shares sfxInstance_ with Play, which reuses the player stored there.
 */
#include "toolkit/feedback/FX.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "toolkit/feedback/FXCamAnimator.h"
#include "toolkit/foundation/PooledObject.h"
#include "toolkit/foundation/PoolsManager.h"

namespace Tessel {

ENGINE_REGISTER_TYPE(FX);

void FX::TryPlayInstance(FX* fx, engine::Transform* spawnerObj, engine::Transform* otherParent) {
    if (fx) fx->PlayInstance(spawnerObj, otherParent);
}

FX* FX::PlayInstance(engine::Transform* spawnerObj, engine::Transform* otherParent) {
    if (!spawnerObj) spawnerObj = defaultSpawningCont.Get();
    if (!otherParent) otherParent = spawnerObj;
    FX* instance = Pooling::PoolsManager::InstantiatePrefab(this, otherParent);
    if (!instance) return nullptr;
    // Must come before Play: SFX starts a sound only on an active, enabled source.
    instance->gameObject()->SetActive(true);
    instance->Play();
    // The pose comes from the spawner even when otherParent is a different object.
    if (spawnerObj)
        instance->transform()->SetPositionAndRotation(spawnerObj->position(), spawnerObj->rotation());
    return instance;
}

void FX::Play() {
    if (animator) animator->SetTrigger(kPlayTrigger);
    PlayParticles();
    // A pooled effect is played again and again: it keeps the player its pool made. One
    // copied plainly plays once, through the scene's voices when there are some.
    const auto* pooled = GetComponent<Pooling::PooledObject>();
    if (pooled && pooled->PoolId() >= 0)
        soundFx.PlayKept(GetEngine(), transform(), sfxInstance_);
    else
        sfxInstance_ = soundFx.Play(GetEngine(), transform());
    if (cameraTrigger.empty()) return;
    if (engine::Camera* camera = engine::Camera::MainOf(GetEngine()))
        if (auto* cam = camera->GetComponent<FXCamAnimator>()) cam->Trigger(cameraTrigger);
}

void FX::PlayParticles() {
    if (particles) particles->Play();
    for (auto& p : particlesArray)
        if (p) p->Play();
}

void FX::OnPooled() {
    if (particles) particles->ReserveForCycle();
    for (auto& p : particlesArray)
        if (p) p->ReserveForCycle();
    // Created under this transform, the same parent Play passes, so PlayKept accepts the player.
    soundFx.Prepare(GetEngine(), transform(), sfxInstance_);
}

void FX::StopParticles() {
    if (particles) particles->Stop();
    for (auto& p : particlesArray)
        if (p) p->Stop();
}

}  // namespace Tessel
