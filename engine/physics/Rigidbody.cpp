/*
 * Forwards velocity, placement and sleep calls to a Bullet body while one exists, and otherwise
 * falls back on pending velocities or the object's transform. PhysicsWorld is asked to add the
 * body on enable and to remove it on disable or destruction. Moving a live body only records a
 * target here, which position() and rotation() report while it is set.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

ENGINE_REGISTER_TYPE(Rigidbody);

using physics_detail::IsFinite;
using physics_detail::ToBt;
using physics_detail::ToGlm;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() { GetEngine().Get<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

Rigidbody::Settings Rigidbody::CurrentSettings() const {
    return {mass,
            useGravity,
            isKinematic,
            freezeRotation || freezeRotationX,
            freezeRotation || freezeRotationY,
            freezeRotation || freezeRotationZ};
}

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::SetVelocity(const glm::vec3& v) { SetBodyVelocity(v, false); }

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) { SetBodyVelocity(w, true); }

void Rigidbody::SetBodyVelocity(const glm::vec3& v, bool angular) {
    if (!IsFinite(v)) {
        Log::Error("Rigidbody '" + name() + "': " + (angular ? "SetAngularVelocity" : "SetVelocity") +
                   " with a non-finite value is ignored");
        return;
    }
    // Without a body the value is kept, and velocity() or angularVelocity() reads it back from the
    // same field.
    if (!body_) {
        (angular ? pendingAngularVelocity_ : pendingVelocity_) = v;
        return;
    }
    // Tests the settings last applied, not the public field, since an edit to isKinematic waits
    // for the next step.
    if (applied_.isKinematic) return;
    if (angular)
        body_->setAngularVelocity(ToBt(v));
    else
        body_->setLinearVelocity(ToBt(v));
    // Zero leaves a sleeping body asleep, so stopping it repeatedly does not wake it.
    if (v != glm::vec3(0.0f)) body_->activate(true);
}

glm::vec3 Rigidbody::position() const {
    // A waiting target wins over the body's placement: after MovePosition to (0, 5, 0) this
    // returns (0, 5, 0) before a step has moved the body.
    if (hasMovePosition_) return movePosition_;
    return body_ ? ToGlm(body_->getWorldTransform().getOrigin()) : transform()->position();
}

glm::quat Rigidbody::rotation() const {
    if (hasMoveRotation_) return moveRotation_;
    return body_ ? ToGlm(body_->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (!IsFinite(p)) {
        Log::Error("Rigidbody '" + name() + "': MovePosition to a non-finite position is ignored");
        return;
    }
    if (!body_) {
        transform()->SetPosition(p);
        return;
    }
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& r) {
    // A near-zero quaternion cannot be normalized reliably; one of length 2 passes and is scaled
    // to 1 below.
    if (!IsFinite(r) || glm::length(r) < 1e-6f) {
        Log::Error("Rigidbody '" + name() + "': MoveRotation to a non-finite or zero rotation is ignored");
        return;
    }
    if (!body_) {
        transform()->SetRotation(glm::normalize(r));
        return;
    }
    moveRotation_ = glm::normalize(r);
    hasMoveRotation_ = true;
}

bool Rigidbody::IsSleeping() const { return body_ && !applied_.isKinematic && !body_->isActive(); }

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

}  // namespace engine
