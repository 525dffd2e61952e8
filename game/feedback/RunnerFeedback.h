#pragma once
// RunnerFeedback: a runner's role shown and felt, on the runner's root. Its model shows the
// role, so that the lead, the file and the runners still to be gathered read apart at a
// glance: the crowned body for the lead, the plain white body in the file, the greyer
// waving body while it waits (the mesh changes only with the role, read each frame from
// the section's runners' logic). Joining the file from waiting plays fxOnJoin at the
// runner; its death vibrates (BIG, so that it is felt through the painting's MEDIUM ones).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "toolkit/feedback/FX.h"

class RunnerAlly;
class RunnersAllyLogic;

class RunnerFeedback final : public engine::Component {
public:
    enum class Role { None = -1, Lead = 0, Follower = 1, Waiting = 2 };

    engine::Ref<RunnerAlly> runner;
    engine::Ref<engine::MeshFilter> model;
    engine::Ref<Tessel::FX> fxOnJoin;  // template
    std::string leadMesh = "RunnerMain";
    std::string followerMesh = "Runner";
    std::string waitingMesh = "RunnerWaiting";

    template <class R>
    static void Reflect(R& r) {
        r.Field("runner", &RunnerFeedback::runner);
        r.Field("model", &RunnerFeedback::model);
        r.Field("fxOnJoin", &RunnerFeedback::fxOnJoin);
        r.Field("leadMesh", &RunnerFeedback::leadMesh);
        r.Field("followerMesh", &RunnerFeedback::followerMesh);
        r.Field("waitingMesh", &RunnerFeedback::waitingMesh);
    }

    Role CurrentRole() const { return role_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Role RoleNow();
    void Died(RunnerAlly* runner);

    engine::Ref<RunnersAllyLogic> logic_;  // the section's, found on first use
    // The three looks, from the mesh library once (at the level's warm-up) rather than on
    // each change of role.
    std::shared_ptr<engine::Mesh> leadLook_, followerLook_, waitingLook_;
    Role role_ = Role::None;
    int diedToken_ = 0;
};
