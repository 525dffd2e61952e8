/*
 * Classifies ground by the height of the surface a downward ray hits, and does so each frame for
 * the object's own position.
 */
#include "game/actors/GroundTypeDetection.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(GroundTypeDetection);

GroundTypeDetection::Type GroundTypeDetection::GetGroundTypeBelow(engine::Engine& engine,
                                                                  const glm::vec3& position,
                                                                  engine::RaycastHit& info, uint32_t mask) {
    info = engine::RaycastHit{};
    // Starting high also finds land above the object: for y = 0 the ray runs from 20 down to -10.
    const glm::vec3 origin = position + glm::vec3(0.0f, kRayStartAbove, 0.0f);
    if (!engine.Get<engine::PhysicsWorld>().Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), kRayLength, mask,
                                                    info)) {
        info = engine::RaycastHit{};
        return Type::Unknown;
    }
    // Height alone decides, whichever layer was hit: -0.2 is Solid, -0.3 is Water.
    return info.point.y >= kSolidHeight ? Type::Solid : Type::Water;
}

void GroundTypeDetection::Start() { maskGround = engine::Layers::GetMask({"Pathfinding", "Obstacle"}); }

void GroundTypeDetection::Update() {
    currentType = GetGroundTypeBelow(GetEngine(), transform()->position(), info, maskGround);
}
