#pragma once
// FollowPoints: drives a physics body along a list of world points, first one next, by
// setting its horizontal velocity each physics step (vertical motion is left alone) and
// turning it toward the point it heads for. Corners are passed at 0.5 units, the last
// point at stopDistance (horizontal distances). The body halts while its stop queue
// reports stopped, in Stop mode, or without points. `positions` is consumed in place from
// the front: owners hand over a list for every new route that no one else changes (a
// list the follower alone holds may be refilled in place).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/actors/PathFinder.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/actors/StopQueue.h"

class FollowPoints final : public engine::Component {
public:
    enum class Mode : int32_t { Advance = 0, Stop = 1 };
    static constexpr float kCornerDistance = 0.5f;  // world units

    engine::Ref<engine::Rigidbody> body;
    float stopDistance = 1;  // world units, horizontal
    engine::Ref<StopQueue> stopQueue;
    PathList positions;                  // may be null; shared with whoever handed it over
    engine::Ref<engine::Animator> anim;  // receives the float "MoveSpeed"
    Mode mode = Mode::Advance;
    float speed = 0;  // world units per second

    // Horizontal distance from `position` to `target` (target's height ignored).
    static float DistanceXZ(const glm::vec3& position, const glm::vec3& target);
    // The last point of the route, or this object's position without one.
    glm::vec3 GetLastPosition() const;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("body", &FollowPoints::body);
        r.Field("stopDistance", &FollowPoints::stopDistance);
        r.Field("stopQueue", &FollowPoints::stopQueue);
        r.Field("anim", &FollowPoints::anim);
        r.Field("mode", &FollowPoints::mode);
        r.Field("speed", &FollowPoints::speed);
    }

private:
    void Halt();
};

ENGINE_ENUM_VALUES(FollowPoints::Mode, Advance, Stop);
