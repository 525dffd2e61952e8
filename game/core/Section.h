#pragma once
// Section: one playable piece of a level, on the root of a section template. The level
// generator picks templates by difficulty; the core game instantiates one and calls Setup.
// The path needs at least one point; its last point is the goal.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/core/RunnersAllyLogic.h"
#include "game/ground/PaintableTiled.h"
#include "game/input/CameraPositionLogic.h"
#include "game/input/PositionFromScreenPos.h"

class CoreDef;

class Section final : public engine::Component {
public:
    int32_t difficulty = 0;
    engine::Ref<PositionFromScreenPos> positionFromScreenPos;  // handed to the player
    engine::Ref<PaintableTiled> paintable;  // its object also carries the ground's IsDirtyChecker
    engine::Ref<engine::Transform> start;  // the camera is placed here at warm-up
    std::vector<engine::Ref<engine::Transform>> path;
    engine::Ref<RunnersAllyLogic> runnersAllyLogic;
    engine::Ref<DynamicNavMesh> dynamicNavMesh;
    engine::Ref<CameraPositionLogic> cameraLogic;
    float offsetX = 0;  // world x of the last path point, set by Setup

    // Populates a freshly instantiated section from the tuning asset. Logs an error and
    // does nothing for a section without a path.
    void Setup(const CoreDef* def);

    // The last path point, or nullptr when the path is empty or its last point is gone.
    engine::Transform* Goal() const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("difficulty", &Section::difficulty);
        r.Field("positionFromScreenPos", &Section::positionFromScreenPos);
        r.Field("paintable", &Section::paintable);
        r.Field("start", &Section::start);
        r.Field("path", &Section::path);
        r.Field("runnersAllyLogic", &Section::runnersAllyLogic);
        r.Field("dynamicNavMesh", &Section::dynamicNavMesh);
        r.Field("cameraLogic", &Section::cameraLogic);
    }
};
