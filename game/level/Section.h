#pragma once
// Section: one playable piece of a level, on the root of a section template. The level
// generator picks templates by difficulty; the core game instantiates one under its
// dynamic container and calls Setup, which populates it: the ground and its pre-drawn
// land, a runner at every runner spawn point, the win zone at the goal, the navigation
// mesh's change flag and the runners' logic. Everything it creates is below it and goes
// with it. The path needs at least one point; its last point is the goal.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/actors/SectionCourse.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PaintableTilesSaver.h"
#include "game/ground/PositionFromScreenPos.h"
#include "game/input/CameraPositionLogic.h"

class CoreDef;

class Section final : public SectionCourse {
public:
    int32_t difficulty = 0;
    engine::Ref<PositionFromScreenPos> positionFromScreenPos;  // handed to the player
    engine::Ref<PaintableTiled> paintable;         // its object also carries the ground's IsDirtyChecker
    engine::Ref<PaintableTilesSaver> savedGround;  // the starting land, loaded by Setup
    engine::Ref<engine::Transform> start;          // the camera is placed here at warm-up
    engine::Ref<CameraPositionLogic> cameraLogic;

    // Populates a freshly instantiated section from the tuning asset (before the core game
    // moves it to the origin). Logs an error and does nothing for a section without a path;
    // parts the template lacks are skipped with a warning.
    void Setup(const ::CoreDef* def);

    // The last path point, or nullptr when the path is empty or its last point is gone.
    engine::Transform* Goal() const;

    // Plays this section alone: see TestSection.
    void Test() { TestSection(this); }
    // With an application shell in the scene, makes its next frame restart the current
    // level as the initial section, `b` and the final section; without one, nothing.
    static void TestSection(Section* b);

    template <class R>
    static void Reflect(R& r) {
        r.Field("difficulty", &Section::difficulty);
        r.Field("positionFromScreenPos", &Section::positionFromScreenPos);
        r.Field("paintable", &Section::paintable);
        r.Field("savedGround", &Section::savedGround);
        r.Field("start", &Section::start);
        r.Field("path", &Section::path);
        r.Field("runnersAllyLogic", &Section::runnersAllyLogic);
        r.Field("dynamicNavMesh", &Section::dynamicNavMesh);
        r.Field("cameraLogic", &Section::cameraLogic);
        r.Method("Test", &Section::Test);
    }

private:
    void SpawnRunners(const ::CoreDef& def);
};
ENGINE_DECLARE_TYPE(Section);  // named by the progression, which sees only its declaration
