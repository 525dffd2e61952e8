#pragma once
// A simulated body: moves the colliders on its object and below it (down to the next
// Rigidbody). Dynamic bodies fall under gravity and are pushed by contacts; kinematic
// bodies move only where their transform or MovePosition puts them. The body's origin is
// its object's position (also its centre of mass). Mass in kg, velocities in world units
// per second. Settings edited after the body is enabled take effect at the next step.
#include <bit>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;  // > 0; a bad value is logged and 1 is used
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  // locks all three axes
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("mass", &Rigidbody::mass);
        r.Field("useGravity", &Rigidbody::useGravity);
        r.Field("isKinematic", &Rigidbody::isKinematic);
        r.Field("freezeRotation", &Rigidbody::freezeRotation);
        r.Field("freezeRotationX", &Rigidbody::freezeRotationX);
        r.Field("freezeRotationY", &Rigidbody::freezeRotationY);
        r.Field("freezeRotationZ", &Rigidbody::freezeRotationZ);
    }

    glm::vec3 velocity() const;
    // Wakes the body. Ignored by kinematic bodies; a non-finite value is logged and ignored.
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);

    // Where physics has the body (the transform's placement until the body is enabled).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Moves the body to `p` during the next step; a kinematic body pushes what it meets
    // on the way. The transform follows after that step.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& r);

    bool IsSleeping() const;
    void WakeUp();

    // Colliders moving with this body (solid convex ones form its shape).
    const std::vector<Collider*>& AttachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    struct Settings {
        float mass = 1.0f;
        bool useGravity = true;
        bool isKinematic = false;
        bool lockX = false, lockY = false, lockZ = false;
        // Mass compared bit for bit, so that a NaN mass reads as unchanged.
        bool operator==(const Settings& o) const {
            return std::bit_cast<uint32_t>(mass) == std::bit_cast<uint32_t>(o.mass) &&
                   useGravity == o.useGravity && isKinematic == o.isKinematic && lockX == o.lockX &&
                   lockY == o.lockY && lockZ == o.lockZ;
        }
    };
    Settings CurrentSettings() const;
    void SetBodyVelocity(const glm::vec3& v, bool angular);

    PhysicsWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;          // owned
    btCompoundShape* compound_ = nullptr;  // owned; children belong to the colliders
    std::vector<Collider*> colliders_;
    Settings applied_;
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1, 0, 0, 0};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool movedByPhysics_ = false;  // the last step placed a kinematic body: copy it back
    bool compoundDirty_ = false;
    bool reportedBadPlacement_ = false;
    bool reportedBadMass_ = false;
    uint32_t syncedTransformVersion_ = 0;
};

}  // namespace engine
