#pragma once
// The physics world of one Engine (engine.Get<PhysicsWorld>()): rigid bodies, colliders,
// trigger volumes and ray casts, on Bullet. Stepped once per fixed step (0.02 s of game
// time; none while the time scale is 0). Each step: copy moved transforms to physics,
// simulate, copy dynamic bodies back to their transforms, then call OnTriggerEnter for
// every overlap that began in this step. Units: world units, seconds. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Engine.h"

class btCollisionObject;

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit length, facing the ray's origin
    float distance = 0.0f;   // from the ray's origin to the point
    Collider* collider = nullptr;
};

class PhysicsWorld final : public Subsystem {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    // When true, queries first copy moved transforms to physics; when false (the game's
    // setting) queries see transforms as of the last step or SyncTransforms call.
    bool autoSyncTransforms = false;
    // Copies transforms moved since the last sync (and edited shape fields) to physics.
    void SyncTransforms();

    // Closest hit along direction (any length but zero) within maxDistance on the layers
    // in layerMask. Trigger volumes are hit only with hitTriggers. A NaN or zero direction,
    // a NaN origin or a negative distance is logged and misses.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit, bool hitTriggers = false);
    // Every hit, nearest first (one per collider); returns their number. `hits` is cleared.
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                   std::vector<RaycastHit>& hits, bool hitTriggers = false);
    // Enabled colliders with a shape whose world bounds meet `bounds`, on the layers in
    // layerMask, from their current transforms. `out` is appended to.
    void CollidersInBounds(const Bounds& bounds, uint32_t layerMask, std::vector<Collider*>& out,
                           bool includeTriggers = false) const;
    // Every enabled collider, in the order they were enabled (holes closed on removal).
    const std::vector<Collider*>& Colliders() const { return colliders_; }

    // One simulation step of dt seconds; what the fixed step runs.
    void Step(float dt);
    void OnFixedStep(float dt) override { Step(dt); }
    // Finds the pairs and contacts of the bodies as they stand in the world (new bodies' first
    // contacts), without moving anything or reporting triggers: the next step finds them kept.
    void OnSettle() override;
    uint64_t StepCount() const { return stepCount_; }

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;
    struct TriggerPair {
        int trigger;  // instance ids of the two colliders
        int other;
        auto operator<=>(const TriggerPair&) const = default;
    };

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void RebuildColliderShape(Collider& c);
    void ColliderDataChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);

    void Place(Collider& c);
    void Unplace(Collider& c);
    void BuildShape(Collider& c);
    void RebuildCompound(Rigidbody& rb);
    void ApplyBodySettings(Rigidbody& rb);
    void SyncCollider(Collider& c, bool force);
    bool SyncBody(Rigidbody& rb);
    void WriteBack(Rigidbody& rb);
    void UpdateTriggers();
    Rigidbody* FindBody(const Collider& c, const Rigidbody* exclude) const;
    // For Bullet's callbacks (Impl), which see collision objects.
    static bool NeedsPair(const btCollisionObject& a, const btCollisionObject& b);
    static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
    static bool Accepts(const Collider& c, uint32_t layerMask, bool hitTriggers);
    static bool MayHit(const btCollisionObject& object, uint32_t layerMask, bool hitTriggers);
    bool ValidRay(const glm::vec3& origin, const glm::vec3& direction, float& maxDistance,
                  const char* what) const;

    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<TriggerPair> overlaps_;  // trigger overlaps as of the last step, sorted
    uint64_t stepCount_ = 0;
};

}  // namespace engine
