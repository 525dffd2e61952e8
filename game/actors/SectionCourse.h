#pragma once
// SectionCourse: what the parts of a section read of it: the path its runners run (its last
// point is the goal), the navigation mesh they plan on, their logic, and the section's world
// offset. Section derives from it and reflects these fields; the runners' logic, the camera
// logic and the player refer to this part, so they need not see what populates a section.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class DynamicNavMesh;
class RunnersAllyLogic;

class SectionCourse : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> path;
    engine::Ref<RunnersAllyLogic> runnersAllyLogic;
    engine::Ref<DynamicNavMesh> dynamicNavMesh;
    float offsetX = 0;  // world x of the last path point, set when the section is set up
};
