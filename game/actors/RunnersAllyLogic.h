#pragma once
// RunnersAllyLogic: the runners of one section, on the section's object (its runners are
// below it). The main runner follows the section's path waypoint by waypoint; the
// followers run in a file behind it, each toward the runner ahead, re-planned every
// frame; waiting runners join the file when a re-plan (after each navigation-mesh
// rebuild) finds them a complete route to the main runner. Gates hold the main runner
// through stopMainRunner. Raises DidWinEvent once when the main runner reaches the last
// waypoint, DidLoseEvent when it dies with no follower to take its place.
//
// A runner that dies leaves both lists at once (a waiting runner too: it is never planned
// again, so nothing reads it once its body is removed); entries whose runner has been
// destroyed are dropped whenever a list is walked. The logic stops listening to the
// section's navigation mesh when it is destroyed.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavPath.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/SectionCourse.h"
#include "game/actors/StopQueue.h"
#include "game/core/CoreBehaviour.h"

class RunnersAllyLogic final : public CoreBehaviour {
public:
    static constexpr float kWaypointReachDistance = 3;  // 3D distance
    static constexpr float kWinMargin = 1;              // added to the main runner's stop distance
    static constexpr float kMainRunnerStopDistance = 1;
    static constexpr float kPartialRouteTrim = 5;     // world units cut from a partial route
    static constexpr float kNearestMeshDistance = 2;  // search radius for a runner off the mesh

    engine::Ref<SectionCourse> section;
    std::vector<engine::Ref<RunnerAlly>> waitingRunners;
    engine::Ref<RunnerAlly> mainRunner;
    std::vector<engine::Ref<RunnerAlly>> followers;  // entry 0 follows the main runner
    engine::Ref<StopQueue> stopMainRunner;
    engine::CallbackList<> DidLoseEvent;
    engine::CallbackList<> DidWinEvent;
    int32_t navMeshSolidAreaMask = 0;
    int32_t currentPathIndex = 0;
    engine::CallbackList<> FollowersDidChange;
    int32_t runnersLost = 0;  // runners of the section that died, whatever their role

    // Shortens a route in place by `lengthToRemove` world units, walking back from its
    // end; `start` is the point before the first one. A route no longer than that ends
    // empty.
    static void TrimLength(const glm::vec3& start, std::vector<glm::vec3>& points, float lengthToRemove);

    // Once, after the section has created its runners.
    void Setup();
    void RegisterNewAllyRunner(RunnerAlly* runner, bool addToListAndCheckUpdateNow);
    void UpdatePath();
    // Plans one route and hands a fresh list to the runner's follower; `query` keeps the
    // status of the last query made.
    void UpdatePathForRunner(RunnerAlly* runner, const glm::vec3& target, engine::NavPath& query);
    void UpdateFollowersAt(int indexStart);
    void RunnerDidWin();
    void RunnerDidDie(RunnerAlly* deadRunner);
    void DidLose() { DidLoseEvent.Invoke(); }

    void Update() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
        r.Field("section", &RunnersAllyLogic::section);
        r.Field("stopMainRunner", &RunnersAllyLogic::stopMainRunner);
        r.Method("UpdatePath", &RunnersAllyLogic::UpdatePath);
        r.Method("DidLose", &RunnersAllyLogic::DidLose);
    }

private:
    void Unsubscribe();
    // The point of the mesh within kNearestMeshDistance of `position`, else `position`:
    // followers head for the land under the runner ahead, so that its hops and climbs do
    // not make their routes fall short of it in height.
    glm::vec3 GroundBelow(const glm::vec3& position);

    engine::NavPath query_;                          // reused by the per-frame re-plans
    engine::Ref<DynamicNavMesh> subscribedNavMesh_;  // whose OnUpdateNavMesh calls UpdatePath
    int subscriptionToken_ = 0;
};
