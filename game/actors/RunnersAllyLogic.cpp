/*
 * Plans the routes of a section's runners and moves them between the waiting list, the file and
 * the lead. Setup picks the leader and subscribes to mesh rebuilds, and each rebuild runs
 * UpdatePath, which routes the leader and tries to bring waiting runners into the file. Update
 * advances the leader's waypoint, tests for the win and re-plans the file. Every route goes
 * through UpdatePathForRunner, whose query status decides whether a runner belongs in the file or
 * must wait. Deaths arrive through RunnerDidDie, which can promote a follower to leader.
 */
#include "game/actors/RunnersAllyLogic.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/StopQueue.h"
#include "game/core/CoreDef.h"

ENGINE_REGISTER_TYPE(RunnersAllyLogic);

namespace {
using RunnerList = std::vector<engine::Ref<RunnerAlly>>;

// Erases the first entry that refers to this runner, compared by pointer, and keeps the order of
// the others; a runner that is not listed changes nothing.
void RemoveRunner(RunnerList& list, const RunnerAlly* runner) {
    auto it = std::find_if(list.begin(), list.end(), [runner](const auto& r) { return r.Get() == runner; });
    if (it != list.end()) list.erase(it);
}

// Turns a whole queue into one condition that can be added to another queue, so stops added to the
// first one later also hold the owner of the second.
StopQueue::Predicate IsStoppedOf(StopQueue* queue) {
    return StopQueue::Predicate::Bind(queue, &StopQueue::IsStopped);
}
}  // namespace

void RunnersAllyLogic::TrimLength(const glm::vec3& start, std::vector<glm::vec3>& points,
                                  float lengthToRemove) {
    while (lengthToRemove > 0 && !points.empty()) {
        const glm::vec3 last = points.back();
        const glm::vec3 prev = points.size() > 1 ? points[points.size() - 2] : start;
        const glm::vec3 seg = prev - last;
        const float len = glm::length(seg);
        // With start at x = 0 and points at x = 4 and 10, removing 7 drops the point at 10 (6
        // units), leaves 1 to remove, and moves the other point from 4 to 3. A segment exactly as
        // long as the remainder loses its end point. Repeated points have length 0, fail this test
        // and are popped, so the division never sees a zero length.
        if (lengthToRemove < len) {
            points.back() = last + seg / len * lengthToRemove;
            return;
        }
        points.pop_back();
        lengthToRemove -= len;
    }
}

void RunnersAllyLogic::Setup() {
    currentPathIndex = 0;
    runnersLost = 0;
    // Drops the subscription of an earlier call first, so that one rebuild does not run UpdatePath
    // twice.
    Unsubscribe();
    SectionCourse* s = section.Get();
    if (DynamicNavMesh* nav = s ? s->dynamicNavMesh.Get() : nullptr) {
        subscriptionToken_ = nav->OnUpdateNavMesh.Add(this, &RunnersAllyLogic::UpdatePath);
        subscribedNavMesh_ = nav;
    }

    std::vector<RunnerAlly*> runners = gameObject()->GetComponentsInChildren<RunnerAlly>(false);
    waitingRunners.assign(runners.begin(), runners.end());
    RunnerAlly* main = nullptr;
    for (RunnerAlly* r : runners) {
        // Passes false because the waiting list is already filled and no leader is chosen yet;
        // only the death listener is added.
        RegisterNewAllyRunner(r, false);
        // The runner with the smallest world z leads: among z = -3, 0 and 4 it is the one at -3.
        // On a tie the first one found stays.
        if (!main || r->transform()->position().z < main->transform()->position().z) main = r;
    }
    mainRunner = main;
    // The leader's own queue asks stopMainRunner each time it is queried, so a gate needs to know
    // only that shared queue and not who leads.
    if (main && stopMainRunner && main->followPoints && main->followPoints->stopQueue)
        main->followPoints->stopQueue->AddStop(IsStoppedOf(stopMainRunner.Get()));
    RemoveRunner(waitingRunners, main);
    followers.clear();
    navMeshSolidAreaMask = int32_t(engine::NavMesh::AreaToMask(engine::NavMesh::GetAreaFromName("Walkable")));
    // Comes last because planning needs the leader, the waiting list and the area mask set above.
    UpdatePath();
}

void RunnersAllyLogic::OnDestroy() { Unsubscribe(); }

void RunnersAllyLogic::Unsubscribe() {
    // By token: while this object is being destroyed, a delegate naming it no longer
    // compares equal to the one that was added.
    if (DynamicNavMesh* nav = subscribedNavMesh_.Get()) nav->OnUpdateNavMesh.Remove(subscriptionToken_);
    subscribedNavMesh_ = nullptr;
    subscriptionToken_ = 0;
}

// With the flag set, a runner created after Setup joins the waiting list and is planned for at
// once, without waiting for the next mesh rebuild.
void RunnersAllyLogic::RegisterNewAllyRunner(RunnerAlly* runner, bool addToListAndCheckUpdateNow) {
    if (!runner) return;
    runner->DidDieEvent.Add(this, &RunnersAllyLogic::RunnerDidDie);
    if (addToListAndCheckUpdateNow) {
        waitingRunners.push_back(runner);
        UpdatePath();
    }
}

void RunnersAllyLogic::UpdatePathForRunner(RunnerAlly* runner, const glm::vec3& target,
                                           engine::NavPath& query) {
    FollowPoints* follower = runner ? runner->followPoints.Get() : nullptr;
    if (!follower) return;
    engine::NavMesh& nav = GetEngine().Get<engine::NavMesh>();
    const uint32_t mask = uint32_t(navMeshSolidAreaMask);
    const glm::vec3 from = runner->transform()->position();
    nav.CalculatePath(from, target, mask, query);
    // A runner in mid-hop or just past an edge may have no valid start on the mesh, so the query
    // is repeated from the nearest mesh point within 2 units. The caller sees the status of that
    // second query.
    if (query.status == engine::NavPathStatus::Invalid) {
        engine::NavMeshHit nearest;
        if (nav.SamplePosition(from, kNearestMeshDistance, nearest, mask))
            nav.CalculatePath(nearest.position, target, mask, query);
    }
    // The follower's own list, refilled in place unless someone else holds it.
    PathPoints& points = ReuseOrMakePath(follower->positions);
    points.assign(query.corners.begin(), query.corners.end());
    // A partial route stops short of its target, so its last 5 units are cut to keep the runner
    // back from where it breaks off; one of 5 units or less ends empty. The cut is measured from
    // the runner's real position, even when the query started at the nearest mesh point.
    if (query.status == engine::NavPathStatus::Partial) TrimLength(from, points, kPartialRouteTrim);
    follower->mode = FollowPoints::Mode::Advance;
}

void RunnersAllyLogic::UpdatePath() {
    RunnerAlly* main = mainRunner.Get();
    SectionCourse* s = section.Get();
    if (!main || !s) return;
    if (FollowPoints* f = main->followPoints.Get()) f->stopDistance = kMainRunnerStopDistance;
    // Signed on purpose: an empty path gives -1, so the test below fails and nothing is indexed.
    const int32_t last = int32_t(s->path.size()) - 1;
    if (currentPathIndex <= last && s->path[size_t(currentPathIndex)])
        UpdatePathForRunner(main, s->path[size_t(currentPathIndex)]->position(), query_);

    const glm::vec3 m = main->transform()->position();
    const glm::vec3 target(m.x, 0, m.z);
    for (size_t i = 0; i < waitingRunners.size();) {
        RunnerAlly* r = waitingRunners[i].Get();
        if (!r) {
            // The index stays put after an erase, because the next entry slides into this place;
            // the same holds when a runner joins the file below.
            waitingRunners.erase(waitingRunners.begin() + std::ptrdiff_t(i));
            continue;
        }
        UpdatePathForRunner(r, target, query_);
        if (query_.status == engine::NavPathStatus::Complete) {
            // Only a complete route admits a runner, and it joins at the tail. A runner with any
            // other status keeps the route it was just given and is tried again at the next
            // UpdatePath.
            followers.push_back(r);
            FollowersDidChange.Invoke();
            // A listener may have changed the list: find the runner again.
            RemoveRunner(waitingRunners, r);
        } else {
            ++i;
        }
    }
}

void RunnersAllyLogic::Update() {
    RunnerAlly* main = mainRunner.Get();
    // Only a living leader runs: after a win, or a loss whose body is still there, nothing does.
    if (!main || main->state != RunnerAlly::State::Alive) return;
    SectionCourse* s = section.Get();
    if (!s || s->path.empty()) return;
    const int32_t last = int32_t(s->path.size()) - 1;
    const glm::vec3 at = main->transform()->position();
    // A held leader does not advance its waypoint, even within reach of it. The strict comparison
    // keeps the index from passing the last point, which the win test below handles instead.
    if (currentPathIndex < last && !(stopMainRunner && stopMainRunner->IsStopped())) {
        if (engine::Transform* w = s->path[size_t(currentPathIndex)].Get();
            w && glm::distance(at, w->position()) < kWaypointReachDistance) {
            ++currentPathIndex;
            // On toward the new current waypoint at once: a route to the one just reached
            // would hold the leader there until the next re-plan.
            if (engine::Transform* next = s->path[size_t(currentPathIndex)].Get()) {
                engine::NavPath toNext;
                UpdatePathForRunner(main, next->position(), toNext);
            }
        }
    }
    if (currentPathIndex >= last) {
        engine::Transform* goal = s->path[size_t(last)].Get();
        FollowPoints* f = main->followPoints.Get();
        // With the default stop distance of 1 this is 2 units. The margin matters because the
        // leader halts at its stop distance and might otherwise never come closer than the limit.
        const float reach = (f ? f->stopDistance : kMainRunnerStopDistance) + kWinMargin;
        if (goal && glm::distance(at, goal->position()) < reach) {
            RunnerDidWin();
            return;
        }
    }
    UpdateFollowersAt(0);
}

glm::vec3 RunnersAllyLogic::GroundBelow(const glm::vec3& position) {
    engine::NavMeshHit below;
    return GetEngine().Get<engine::NavMesh>().SamplePosition(position, kNearestMeshDistance, below,
                                                             uint32_t(navMeshSolidAreaMask))
               ? below.position
               : position;
}

void RunnersAllyLogic::UpdateFollowersAt(int indexStart) {
    RunnerAlly* ahead = mainRunner.Get();
    if (!ahead) return;
    const float spacing = Tuning().DistanceBetweenFollowers;
    for (size_t i = size_t(std::max(indexStart, 0)); i < followers.size();) {
        RunnerAlly* f = followers[i].Get();
        if (!f) {
            followers.erase(followers.begin() + std::ptrdiff_t(i));
            continue;
        }
        // Each follower heads for the position of the runner ahead at this moment, so the file is
        // planned from front to back.
        UpdatePathForRunner(f, GroundBelow(ahead->transform()->position()), query_);
        if (query_.status == engine::NavPathStatus::Complete) {
            if (FollowPoints* fp = f->followPoints.Get()) fp->stopDistance = spacing;
            // Moves on only past a runner that keeps its place: in a file A, B, C where B has no
            // complete route, B goes back to waiting and C heads for A.
            ahead = f;
            ++i;
        } else {
            // Falls back to waiting with its partial route; the next one follows `ahead`.
            waitingRunners.push_back(f);
            followers.erase(followers.begin() + std::ptrdiff_t(i));
            FollowersDidChange.Invoke();
        }
    }
}

void RunnersAllyLogic::RunnerDidWin() {
    // Makes the leader Invincible, so Update returns early from the next frame on and the win is
    // not raised again. Runners still waiting are not told.
    if (RunnerAlly* main = mainRunner.Get()) main->DidWin();
    const RunnerList file = followers;  // DidWin may reach listeners that edit the list
    for (const auto& f : file)
        if (RunnerAlly* r = f.Get()) r->DidWin();
    DidWinEvent.Invoke();
}

void RunnersAllyLogic::RunnerDidDie(RunnerAlly* deadRunner) {
    // Whatever its role, a dead runner is no longer planned: out of the waiting list too.
    RemoveRunner(waitingRunners, deadRunner);
    ++runnersLost;
    if (deadRunner && deadRunner == mainRunner.Get()) {
        RunnerAlly* next = nullptr;
        // Takes the first follower that still exists and discards destroyed entries before it:
        // from destroyed, B, C, B leads and C stays in the file.
        while (!followers.empty() && !next) {
            next = followers.front().Get();
            followers.erase(followers.begin());
        }
        if (!next) {
            DidLoseEvent.Invoke();
            return;
        }
        mainRunner = next;
        // The link to the gates' queue belongs to the runner that leads, so a promoted one needs
        // its own, or gates would no longer hold the leader.
        if (stopMainRunner && next->followPoints && next->followPoints->stopQueue)
            next->followPoints->stopQueue->AddStop(IsStoppedOf(stopMainRunner.Get()));
        // Gives the new leader its stop distance and a route to the current waypoint; until then
        // it has the route and spacing of a follower.
        UpdatePath();
        FollowersDidChange.Invoke();
        return;
    }
    RemoveRunner(followers, deadRunner);
    FollowersDidChange.Invoke();
}
