/*
 * Update walks from the section to its main runner and route, then passes plain points to
 * TargetBetween, which needs no components.
 */
#include "game/input/CameraPositionLogic.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/actors/SectionCourse.h"

ENGINE_REGISTER_TYPE(CameraPositionLogic);

glm::vec3 CameraPositionLogic::TargetBetween(glm::vec3 runner, glm::vec3 routeEnd, float offsetX,
                                             glm::vec2 xClamp) {
    // min/max rather than std::clamp: a reversed authored range must not be undefined.
    auto corridor = [&](float x) { return std::min(std::max(x - offsetX, xClamp.x), xClamp.y) + offsetX; };
    // With offsetX 100 and a clamp of -10 to 10, a runner at x 115 counts as 110.
    runner.x = corridor(runner.x);
    routeEnd.x = corridor(routeEnd.x);
    const glm::vec3 toEnd = routeEnd - runner;
    const float distance = glm::length(toEnd);
    // Coinciding points, as when the runner has no route, would otherwise divide by zero.
    if (distance <= 0) return runner;
    // A route end 12 units away gives a lead of 6; one 50 away would give 25 and is held to 10.
    return runner + toEnd / distance * std::min(kMaxLead, 0.5f * distance);
}

void CameraPositionLogic::Update() {
    const SectionCourse* s = section.Get();
    const RunnersAllyLogic* logic = s ? s->runnersAllyLogic.Get() : nullptr;
    const RunnerAlly* runner = logic ? logic->mainRunner.Get() : nullptr;
    if (!runner) return;
    const glm::vec3 p = runner->transform()->position();
    const FollowPoints* route = runner->followPoints.Get();
    const glm::vec3 q = route ? route->GetLastPosition() : p;
    cameraPosition_ = TargetBetween(p, q, s->offsetX, cameraXClamp);
}
