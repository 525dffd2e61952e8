#pragma once
// GroundTypeDetection: what lies below its object — painted land (Solid), water, or
// nothing on the ground layers (Unknown) — refreshed once per frame by one downward ray
// cast against "Pathfinding" and "Obstacle". GetGroundTypeBelow classifies any point.
// Land counts as Solid when its surface is at or above world height −0.25 (fully painted
// land lies at 0, unpainted ground at −maxHeight).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

class GroundTypeDetection final : public engine::Component {
public:
    enum class Type : int32_t { Unknown = 0, Water = 1, Solid = 2 };

    static constexpr float kSolidHeight = -0.25f;   // world y: surfaces at or above it are land
    static constexpr float kRayStartAbove = 20.0f;  // the ray starts this far above the point
    static constexpr float kRayLength = 30.0f;      // so it reaches 10 units below the point

    Type currentType = Type::Solid;  // Solid until the first frame has run
    engine::RaycastHit info;         // the last hit; valid only while currentType is not Unknown
    uint32_t maskGround = 0;         // "Pathfinding" and "Obstacle", set before the first frame

    // Casts from 20 units above `position` straight down, 30 units, on the layers in
    // `mask`. No hit: Unknown, and `info` is emptied. Without a current Engine: Unknown.
    static Type GetGroundTypeBelow(engine::Engine& engine, const glm::vec3& position,
                                   engine::RaycastHit& info, uint32_t mask);

    void Start() override;
    void Update() override;
};

ENGINE_ENUM_VALUES(GroundTypeDetection::Type, Unknown, Water, Solid);
