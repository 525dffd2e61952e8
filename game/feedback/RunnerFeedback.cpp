/*
 * Each frame Update asks RoleNow where the runner stands in the section's lists and, when the
 * answer differs from role_, swaps the model's mesh for one of the looks fetched in Start. role_
 * holds the last role shown, so it also decides whether a change counts as joining the file. Death
 * arrives separately, through the event Start subscribes to and OnDestroy leaves.
 */
#include "game/feedback/RunnerFeedback.h"

#include <algorithm>

#include "game/level/Section.h"

#include "engine/render/MeshLibrary.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/feedback/EffectsParent.h"
#include "toolkit/feedback/VibrationManager.h"

ENGINE_REGISTER_TYPE(RunnerFeedback);

using Tessel::Vibration::VibrationManager;

void RunnerFeedback::Start() {
    if (RunnerAlly* self = runner.Get()) diedToken_ = self->DidDieEvent.Add(this, &RunnerFeedback::Died);
    engine::MeshLibrary& meshes = GetEngine().Get<engine::MeshLibrary>();
    leadLook_ = meshes.Get(leadMesh);
    followerLook_ = meshes.Get(followerMesh);
    waitingLook_ = meshes.Get(waitingMesh);
    // Room under the effects container for the join effect of every runner of the section,
    // so that a whole file joining at once grows no list in play.
    if (RunnersAllyLogic* logic = fxOnJoin ? gameObject()->GetComponentInParent<RunnersAllyLogic>() : nullptr)
        if (engine::Transform* effects = EffectsParent(*this))
            effects->ReserveChildren(size_t(effects->childCount()) + logic->waitingRunners.size() +
                                     logic->followers.size() + 1);
}

void RunnerFeedback::OnDestroy() {
    // A runner already gone has no event left to unsubscribe from.
    if (RunnerAlly* self = runner.Get()) self->DidDieEvent.Remove(diedToken_);
}

void RunnerFeedback::Died(RunnerAlly*) {
    VibrationManager::Vibrate(GetEngine(), VibrationManager::VibrationType::BIG);
}

RunnerFeedback::Role RunnerFeedback::RoleNow() {
    RunnerAlly* self = runner.Get();
    if (!self) return Role::None;
    // Searched again on each call until a logic is found, then kept.
    if (!logic_) logic_ = gameObject()->GetComponentInParent<RunnersAllyLogic>();
    RunnersAllyLogic* logic = logic_.Get();
    if (!logic) return Role::None;
    // Tested before the lists, so a main runner also present in followers still reads as Lead.
    if (logic->mainRunner.Get() == self) return Role::Lead;
    const auto has = [self](const std::vector<engine::Ref<RunnerAlly>>& list) {
        return std::any_of(list.begin(), list.end(), [self](const auto& r) { return r.Get() == self; });
    };
    // Before the logic has sorted the section's runners, every one of them waits.
    return has(logic->followers) && !has(logic->waitingRunners) ? Role::Follower : Role::Waiting;
}

void RunnerFeedback::Update() {
    RunnerAlly* self = runner.Get();
    if (!self || self->IsDead()) return;  // the last look stays on the body
    const Role role = RoleNow();
    // None leaves both role_ and the mesh as they were.
    if (role == role_ || role == Role::None) return;
    // Needs the old role_, so it comes before the assignment below. A runner whose first role is
    // Follower goes from None to Follower and plays nothing.
    if (role_ == Role::Waiting && role == Role::Follower)
        Tessel::FX::TryPlayInstance(fxOnJoin.Get(), transform(), EffectsParent(*this));
    role_ = role;
    if (engine::MeshFilter* filter = model.Get())
        filter->mesh = role == Role::Lead ? leadLook_ : role == Role::Follower ? followerLook_ : waitingLook_;
}
