/*
 * Mirrors the scene's colliders and rigid bodies into a Bullet world, steps it, and copies the
 * results back to the transforms. A solid convex collider under a body becomes a child of that
 * body's compound shape, while a trigger, a mesh or a collider without a body gets a collision
 * object of its own. Before a step, and before a ray when autoSyncTransforms is set, edited shapes
 * are rebuilt, then bodies and then separate objects are moved to their transforms. Stored
 * transform versions tell an outside edit from a placement that physics wrote itself. After the
 * step come the write-back and then the trigger callbacks, which therefore see the new placements.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/RoundHeightfieldAlgorithm.h"

namespace engine {

using namespace physics_detail;

namespace {
// Longer rays are cut to this: Bullet's ray test works on a segment.
constexpr float kMaxRayLength = 1e6f;

std::string Vec(const glm::vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Bullet may report the normal in the hit object's own axes; it is then turned by the object's
// rotation. The result has unit length in both cases.
glm::vec3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return glm::normalize(ToGlm(n));
}
}  // namespace

// Owns the Bullet objects. The declaration order matters: the dispatcher and the world take
// pointers to members above them, and C++ destroys members in reverse, so the world goes before
// what it points to.
struct PhysicsWorld::Impl {
    // Pairs that reach collision detection: the world's own group filtering is replaced so
    // that triggers on kinematic bodies meet static colliders, and nothing meets itself.
    struct PairFilter final : btOverlapFilterCallback {
        // Bullet stores the collision object as the client object of its broadphase proxy, which
        // is what makes this cast valid.
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return NeedsPair(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                             *static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    // Closest accepted hit; rejected colliders are skipped, so the ray goes on behind them.
    struct ClosestRay final : btCollisionWorld::RayResultCallback {
        uint32_t mask;
        bool hitTriggers;
        // Stays null until a hit is accepted, and Raycast reads null as a miss.
        Collider* collider = nullptr;
        glm::vec3 normal{0.0f};
        ClosestRay(uint32_t m, bool t) : mask(m), hitTriggers(t) {}
        // A coarse test per object: a body passes if one of its parts may be hit. addSingleResult
        // then checks the very part that was struck.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return MayHit(*static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
        }
        // The returned fraction is how far Bullet goes on searching. A rejected hit returns the
        // current limit unchanged, so a trigger at 0.2 that is filtered out does not hide a wall
        // at 0.6.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound shape Bullet passes the child number in the triangle index. An object
            // that stands for one collider ignores the number in ColliderOf, so a mesh's real
            // triangle index does no harm here.
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderOf(*r.m_collisionObject, child);
            if (!c || !Accepts(*c, mask, hitTriggers) || r.m_hitFraction > m_closestHitFraction)
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            collider = c;
            normal = WorldNormal(r, normalInWorldSpace);
            return r.m_hitFraction;
        }
    };

    // Collects each accepted hit along the segment, in the order Bullet finds them and with
    // possible repeats of a collider. RaycastAll sorts them and drops the repeats.
    struct AllRays final : btCollisionWorld::RayResultCallback {
        uint32_t mask;
        bool hitTriggers;
        struct Hit {
            float fraction;
            Collider* collider;
            glm::vec3 normal;
        };
        std::vector<Hit> hits;
        AllRays(uint32_t m, bool t) : mask(m), hitTriggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return MayHit(*static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderOf(*r.m_collisionObject, child);
            if (c && Accepts(*c, mask, hitTriggers)) {
                m_collisionObject = r.m_collisionObject;
                hits.push_back({r.m_hitFraction, c, WorldNormal(r, normalInWorldSpace)});
            }
            // The limit is not lowered by a hit, so farther objects are still tested.
            return m_closestHitFraction;  // keep going
        }
    };

    // The flag tells the algorithm whether the field comes first in the pair. The dispatcher keeps
    // pointers to both, so they are declared before it and outlive it.
    RoundHeightfieldAlgorithm::CreateFunc roundOnField{false}, fieldUnderRound{true};
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Both orders of each pair are registered, since Bullet may hand over either shape first.
        for (int round : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
            dispatcher.registerCollisionCreateFunc(round, TERRAIN_SHAPE_PROXYTYPE, &roundOnField);
            dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, round, &fieldUnderRound);
        }
        // Static colliders are re-boxed when they move (SyncCollider), not every step.
        world.setForceUpdateAllAabbs(false);
        // Six solver iterations, as common game engines default to: enough for runners on
        // the ground and each other; Bullet's ten cost a quarter of a crowded step more.
        world.getSolverInfo().m_numIterations = 6;
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : Subsystem(engine), impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBt(gravity_));
}

// The loops run over copies because the removal calls erase from the member lists. Colliders go
// first, so the bodies have no parts left to hand on to another body.
PhysicsWorld::~PhysicsWorld() {
    // Components leave the world in OnDisable, before subsystems go; whatever is left
    // (a component that outlived its engine's scene) is cut loose here.
    for (Collider* c : std::vector<Collider*>(colliders_)) RemoveCollider(*c);
    for (Rigidbody* rb : std::vector<Rigidbody*>(bodies_)) RemoveBody(*rb);
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("PhysicsWorld::SetGravity: gravity " + Vec(gravity) + " is not finite; keeping " +
                   Vec(gravity_));
        return;
    }
    gravity_ = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Each Bullet body holds its own gravity, so it has to be set again. This also wakes dynamic
    // bodies, so one that slept under the old gravity starts to react.
    for (Rigidbody* rb : bodies_) ApplyBodySettings(*rb);
}

// ---- pair filtering and lookups -------------------------------------------------------

bool PhysicsWorld::NeedsPair(const btCollisionObject& a, const btCollisionObject& b) {
    struct Side {
        const Rigidbody* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
    };
    // Reduces either kind of object to the same three facts. A mesh or trigger that follows a body
    // carries that body but does not count as dynamic, even when the body is.
    auto describe = [](const btCollisionObject& o) {
        Side s;
        if (o.getUserIndex() == kBodyObject) {
            s.body = static_cast<const Rigidbody*>(o.getUserPointer());
            s.dynamic = !s.body->applied_.isKinematic;
        } else {
            auto* c = static_cast<const Collider*>(o.getUserPointer());
            s.body = c->attachedRigidbody_;
            s.trigger = c->builtTrigger_;
        }
        return s;
    };
    Side sa = describe(a), sb = describe(b);
    if (sa.body == sb.body) return false;  // both static, or parts of one body
    // A trigger meets whatever belongs to another body or to none, including another trigger.
    // Without triggers at least one side must be dynamic: a kinematic body and a static wall make
    // no pair, nor do two kinematic bodies.
    if (sa.trigger || sb.trigger) return true;
    return sa.dynamic || sb.dynamic;
}

// Finds the collider behind a hit. With parts numbered 0 and 1, child 1 gives the second one and
// child -1 gives null; with a single part, an unknown child number still gives that part.
// Colliders with a negative childIndex_ have their own object and are skipped.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == kColliderObject) return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != kBodyObject) return nullptr;
    auto* rb = static_cast<Rigidbody*>(object.getUserPointer());
    Collider* only = nullptr;
    int children = 0;
    for (Collider* c : rb->colliders_) {
        if (c->childIndex_ < 0) continue;
        if (c->childIndex_ == childIndex) return c;
        only = c;
        ++children;
    }
    return children == 1 ? only : nullptr;
}

bool PhysicsWorld::MayHit(const btCollisionObject& object, uint32_t layerMask, bool hitTriggers) {
    if (object.getUserIndex() == kColliderObject)
        return Accepts(*static_cast<const Collider*>(object.getUserPointer()), layerMask, hitTriggers);
    // A body: worth testing if one of its parts may be hit (each hit is checked again).
    for (const Collider* c : static_cast<const Rigidbody*>(object.getUserPointer())->colliders_)
        if (c->childIndex_ >= 0 && Accepts(*c, layerMask, hitTriggers)) return true;
    return false;
}

// Uses the trigger state the shape was built with, so a change to isTrigger counts from the next
// rebuild and stays in line with what Bullet holds.
bool PhysicsWorld::Accepts(const Collider& c, uint32_t layerMask, bool hitTriggers) {
    return (layerMask & Layers::ToMask(c.gameObject()->layer)) && (hitTriggers || !c.builtTrigger_);
}

// Walks from the collider's own object up through its parents, so the nearest body wins. A body
// counts only while it is in this world and has its Bullet body; `exclude` is passed over.
Rigidbody* PhysicsWorld::FindBody(const Collider& c, const Rigidbody* exclude) const {
    for (const Transform* t = c.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()))
                if (rb != exclude && rb->world_ == this && rb->body_) return rb;
    return nullptr;
}

// ---- colliders --------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    // Adding twice does nothing. The body is attached before Place, because Place chooses between
    // compound part and own object by it, and RebuildCompound takes its parts from the body's
    // list.
    if (c.world_) return;
    c.world_ = this;
    colliders_.push_back(&c);
    c.attachedRigidbody_ = FindBody(c, nullptr);
    if (c.attachedRigidbody_) c.attachedRigidbody_->colliders_.push_back(&c);
    BuildShape(c);
    Place(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.world_ != this) return;
    // Must come before the collider leaves the body's list and before its shape is destroyed: it
    // rebuilds the compound without this part, so that Bullet no longer points at the shape.
    Unplace(c);
    if (Rigidbody* rb = c.attachedRigidbody_) std::erase(rb->colliders_, &c);
    c.attachedRigidbody_ = nullptr;
    c.DestroyShape();
    std::erase(colliders_, &c);
    int id = c.InstanceId();
    // Forgetting the pairs means that a collider added again while still overlapping counts as
    // entering anew. erase_if keeps the order, which the binary search in UpdateTriggers needs.
    std::erase_if(overlaps_, [id](const TriggerPair& p) { return p.trigger == id || p.other == id; });
    c.world_ = nullptr;
}

// Call this only while the collider is not placed, since the old shape is destroyed first. The
// inputs are recorded even when no shape can be made, because SyncTransforms tests for edits
// against them.
void PhysicsWorld::BuildShape(Collider& c) {
    c.DestroyShape();
    glm::vec3 scale = c.transform()->lossyScale();
    c.builtParams_ = c.CurrentParams();
    c.builtCenter_ = c.center;
    c.builtScale_ = scale;
    c.builtTrigger_ = c.isTrigger;
    c.builtConvex_ = c.IsConvex();
    if (!IsFinite(scale) || !IsFinite(c.center))
        Log::Error(c.Describe() + ": centre " + Vec(c.center) + " or scale " + Vec(scale) +
                   " is not finite; the collider has no shape");
    else
        c.shape_ = c.CreateShape(scale);
    ++c.shapeVersion_;
}

// Takes the collider out fully rather than swapping the shape, because the new one may belong
// elsewhere: turning isTrigger on moves a part out of the compound into an object of its own.
void PhysicsWorld::RebuildColliderShape(Collider& c) {
    Unplace(c);
    BuildShape(c);
    Place(c);
}

void PhysicsWorld::ColliderDataChanged(Collider& c) {
    btCollisionObject* object = c.object_;
    // A compound caches its bounds, so a changed part has to be measured again, and the object to
    // refresh is then the body.
    if (c.childIndex_ >= 0 && c.attachedRigidbody_ && c.attachedRigidbody_->compound_) {
        c.attachedRigidbody_->compound_->recalculateLocalAabb();
        object = c.attachedRigidbody_->body_;
    }
    if (!object) return;
    impl_->world.updateSingleAabb(object);
    // Bodies resting on changed ground must notice it.
    btVector3 mn, mx;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), mn, mx);
    // Bullet does not test a sleeping body against static ground, so it would hang in the air if
    // the ground sank. Bodies whose boxes touch the changed object's new box are woken.
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_ || rb->body_->isActive()) continue;
        btVector3 bmn, bmx;
        rb->body_->getAabb(bmn, bmx);
        if (TestAabbAgainstAabb2(mn, mx, bmn, bmx)) rb->body_->activate(true);
    }
}

// Gives a built shape its place in the world; without a shape nothing happens. The values recorded
// by BuildShape decide the route, so it has to run first.
void PhysicsWorld::Place(Collider& c) {
    if (!c.shape_) return;
    Rigidbody* rb = c.attachedRigidbody_;
    if (rb && !c.builtTrigger_ && c.builtConvex_) {
        c.childIndex_ = 0;  // numbered by RebuildCompound
        RebuildCompound(*rb);
        return;
    }
    auto* object = new btCollisionObject();
    object->setCollisionShape(c.shape_);
    object->setUserPointer(&c);
    object->setUserIndex(kColliderObject);
    // A new Bullet object is static by default. Both motion flags are cleared so that exactly one
    // can be set below.
    int flags = object->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb) {
        // Moves with its body without being part of its shape: a kinematic object placed
        // after each step.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Kept active so that Bullet still tests it against sleeping bodies: a pair in which both
        // sides are inactive is skipped.
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // An inactive static object is left out of the box update of each step, which the setting
        // in Impl limits to active objects.
        object->setActivationState(ISLAND_SLEEPING);
    }
    // Contacts are still found but push nothing. UpdateTriggers picks its manifolds by this same
    // flag.
    if (c.builtTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    c.object_ = object;
    // Placed before it is added, because Bullet computes the first broadphase box from the world
    // transform at that moment.
    SyncCollider(c, true);
    impl_->world.addCollisionObject(object);
}

// Undoes either route of Place and may be called on an unplaced collider. childIndex_ is reset
// before the rebuild, because that is how RebuildCompound knows to leave the part out.
void PhysicsWorld::Unplace(Collider& c) {
    if (c.object_) {
        impl_->world.removeCollisionObject(c.object_);
        delete c.object_;
        c.object_ = nullptr;
    }
    if (c.childIndex_ >= 0) {
        c.childIndex_ = -1;
        if (c.attachedRigidbody_) RebuildCompound(*c.attachedRigidbody_);
    }
}

// Moves a collider that has its own object; compound parts have none and return at once. `force`
// skips the version check, for a new object that was not placed yet.
void PhysicsWorld::SyncCollider(Collider& c, bool force) {
    if (!c.object_) return;
    const Transform& t = *c.transform();
    uint32_t version = t.worldVersion();
    if (!force && version == c.syncedTransformVersion_) return;
    // Stored before the finiteness test, so a bad placement is not tried again until the transform
    // changes.
    c.syncedTransformVersion_ = version;
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    if (!IsFinite(position) || !IsFinite(rotation)) {
        if (!c.reportedBadPlacement_)
            Log::Error(c.Describe() + ": position " + Vec(position) +
                       " or rotation is not finite; the collider stays where it was");
        c.reportedBadPlacement_ = true;
        return;
    }
    c.reportedBadPlacement_ = false;
    // The offset turns with the object. With an offset of (1, 0, 0) and a turn of 90 degrees about
    // y, the shape sits at position + (0, 0, -1).
    btTransform placement = ToBt(position + rotation * c.ShapeOffset(), rotation);
    c.object_->setWorldTransform(placement);
    // Equal start and current placements keep Bullet from reading the jump as motion.
    c.object_->setInterpolationWorldTransform(placement);
    // There is no broadphase handle before the object is added. Afterwards the box must be
    // refreshed here, since inactive objects are not refreshed by the step.
    if (c.object_->getBroadphaseHandle()) impl_->world.updateSingleAabb(c.object_);
}

// ---- bodies ----------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.world_) return;
    rb.world_ = this;
    bodies_.push_back(&rb);
    rb.compound_ = new btCompoundShape(true, 1);
    // The mass of 1 and the empty compound are only a start; RebuildCompound below replaces both.
    // No motion state is given, so WriteBack reads the placement from the body.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, rb.compound_, btVector3(0, 0, 0));
    rb.body_ = new btRigidBody(info);
    rb.body_->setUserPointer(&rb);
    rb.body_->setUserIndex(kBodyObject);
    const Transform& t = *rb.transform();
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    if (IsFinite(position) && IsFinite(rotation)) {
        rb.body_->setWorldTransform(ToBt(position, rotation));
        rb.body_->setInterpolationWorldTransform(rb.body_->getWorldTransform());
    } else {
        Log::Error("Rigidbody '" + rb.name() + "': position " + Vec(position) +
                   " or rotation is not finite; the body starts at the origin");
    }
    rb.syncedTransformVersion_ = t.worldVersion();
    // Colliders already in the world below this body (down to the next body) now move with it.
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>()) {
        // The new body is already visible to FindBody, so the search tells whether it is now the
        // nearest one. Colliders below another body nearer to them stay with that one.
        if (c->world_ != this || c->attachedRigidbody_ == &rb || FindBody(*c, nullptr) != &rb) continue;
        // Done while the old body is still attached, since that body's compound may have to be
        // rebuilt without the part.
        Unplace(*c);
        if (c->attachedRigidbody_) std::erase(c->attachedRigidbody_->colliders_, c);
        c->attachedRigidbody_ = &rb;
        rb.colliders_.push_back(c);
        // Solid convex parts are only marked here, so that the compound is built once after the
        // loop instead of once per part.
        if (c->shape_ && !c->builtTrigger_ && c->builtConvex_)
            c->childIndex_ = 0;
        else
            Place(*c);
    }
    rb.applied_ = rb.CurrentSettings();
    RebuildCompound(rb);  // also sets the mass and adds the body to the world
    // RemoveBody saves its velocities in the same fields, so a body that is removed and added
    // again goes on at its former speed.
    rb.body_->setLinearVelocity(ToBt(rb.pendingVelocity_));
    rb.body_->setAngularVelocity(ToBt(rb.pendingAngularVelocity_));
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (rb.world_ != this) return;
    if (rb.body_) {
        rb.pendingVelocity_ = ToGlm(rb.body_->getLinearVelocity());
        rb.pendingAngularVelocity_ = ToGlm(rb.body_->getAngularVelocity());
        if (rb.body_->isInWorld()) impl_->world.removeRigidBody(rb.body_);
        delete rb.body_;
        // With body_ null, RebuildCompound returns early and FindBody passes this body over, which
        // the loop below relies on.
        rb.body_ = nullptr;
    }
    // Goes after the body that used it. A Bullet compound does not own its child shapes, so those
    // survive for their colliders.
    delete rb.compound_;
    rb.compound_ = nullptr;
    std::vector<Collider*> attached = std::move(rb.colliders_);
    rb.colliders_.clear();
    // Its colliders fall back to the next body up, or become static.
    for (Collider* c : attached) {
        // The object or part is taken out even if the collider ends up static, because its flags
        // and activation state depend on whether it has a body.
        Unplace(*c);
        c->attachedRigidbody_ = FindBody(*c, &rb);
        if (c->attachedRigidbody_) c->attachedRigidbody_->colliders_.push_back(c);
        Place(*c);
    }
    std::erase(bodies_, &rb);
    rb.world_ = nullptr;
}

// Builds a fresh compound from the marked parts and swaps it in. The body is out of the world
// meanwhile, and the old compound is deleted only once the body points to the new one.
void PhysicsWorld::RebuildCompound(Rigidbody& rb) {
    if (!rb.body_) return;
    if (rb.body_->isInWorld()) impl_->world.removeRigidBody(rb.body_);
    auto* compound = new btCompoundShape(true, static_cast<int>(rb.colliders_.size()));
    const Transform& bt = *rb.transform();
    glm::vec3 bodyPosition = bt.position();
    glm::quat inverseRotation = glm::inverse(bt.rotation());
    int index = 0;
    for (Collider* c : rb.colliders_) {
        if (c->childIndex_ < 0 || !c->shape_) continue;
        const Transform& ct = *c->transform();
        glm::quat rotation = ct.rotation();
        glm::vec3 position = ct.position() + rotation * c->ShapeOffset();
        // Child placements are relative to the body. For a body at (10, 0, 0) turned 90 degrees
        // about y, a part at (10, 0, -1) lands at (1, 0, 0).
        compound->addChildShape(ToBt(inverseRotation * (position - bodyPosition), inverseRotation * rotation),
                                c->shape_);
        // Must follow the order of addChildShape, because ColliderOf matches it with Bullet's
        // child numbers. Of three colliders with a trigger in the middle, the solid ones get 0 and
        // 1 and the trigger keeps -1.
        c->childIndex_ = index++;
        c->syncedTransformVersion_ = ct.worldVersion();
    }
    rb.body_->setCollisionShape(compound);
    delete rb.compound_;
    rb.compound_ = compound;
    rb.compoundDirty_ = false;
    ApplyBodySettings(rb);  // mass and inertia follow the new shape; re-adds the body
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& rb) {
    if (!rb.body_) return;
    btRigidBody& body = *rb.body_;
    // Taken out and added again so that Bullet drops the old pairs and filters them anew.
    // NeedsPair reads applied_, so that is updated before the body goes back in.
    if (body.isInWorld()) impl_->world.removeRigidBody(&body);
    Rigidbody::Settings s = rb.CurrentSettings();
    // The negated comparison also catches NaN. The error is logged when the mass turns bad or when
    // the settings change while it is bad, not on each call.
    bool badMass = !(s.mass > 0) || !std::isfinite(s.mass);
    if (badMass && (!(rb.applied_ == s) || !rb.reportedBadMass_))
        Log::Error("Rigidbody '" + rb.name() + "': mass " + std::to_string(s.mass) +
                   " must be positive and finite; using 1");
    rb.reportedBadMass_ = badMass;
    rb.applied_ = s;
    float mass = badMass ? 1.0f : s.mass;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.isKinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        // An empty compound leaves the inertia at zero, which Bullet takes as no turning: the body
        // falls but collisions do not spin it.
        if (rb.compound_ && rb.compound_->getNumChildShapes() > 0)
            rb.compound_->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        // Forced, because Bullet's plain setter leaves DISABLE_DEACTIVATION in place, and a body
        // that stopped being kinematic could then not fall asleep.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    // A factor of 0 blocks angular impulses about that axis; lockX with lockZ gives (0, 1, 0). It
    // does not stop spin already there, so that is cleared when all three are locked.
    body.setAngularFactor(btVector3(s.lockX ? 0 : 1, s.lockY ? 0 : 1, s.lockZ ? 0 : 1));
    if (s.lockX && s.lockY && s.lockZ) body.setAngularVelocity(btVector3(0, 0, 0));
    if (s.useGravity && !s.isKinematic) {
        // The flag matters when the body is added below: without it Bullet would hand the world's
        // gravity to a dynamic body that has useGravity off.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.updateInertiaTensor();
    impl_->world.addRigidBody(&body);
}

// Copies a body's moved transform (a teleport) or pending MovePosition to physics.
// Returns true if the body itself was placed.
bool PhysicsWorld::SyncBody(Rigidbody& rb) {
    if (!rb.body_) return false;
    // Settings come first, so that the placement below acts on a body that is already dynamic or
    // kinematic as asked.
    if (!(rb.CurrentSettings() == rb.applied_)) ApplyBodySettings(rb);
    btRigidBody& body = *rb.body_;
    const Transform& t = *rb.transform();
    bool moved = t.worldVersion() != rb.syncedTransformVersion_;
    bool partsMoved = rb.compoundDirty_;
    // A part on the body's own transform keeps its place in the compound however the body moves.
    // Only a part on another transform can shift against it and call for a rebuild.
    for (Collider* c : rb.colliders_)
        if (c->childIndex_ >= 0 && c->transform() != &t &&
            c->transform()->worldVersion() != c->syncedTransformVersion_)
            partsMoved = true;
    if (partsMoved) RebuildCompound(rb);
    if (moved) {
        rb.syncedTransformVersion_ = t.worldVersion();
        glm::vec3 position = t.position();
        glm::quat rotation = t.rotation();
        if (IsFinite(position) && IsFinite(rotation)) {
            rb.reportedBadPlacement_ = false;
            body.setWorldTransform(ToBt(position, rotation));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.activate(true);
        } else if (!rb.reportedBadPlacement_) {
            rb.reportedBadPlacement_ = true;
            Log::Error("Rigidbody '" + rb.name() + "': position " + Vec(position) +
                       " or rotation is not finite; the body stays where it was");
        }
    }
    if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
        // Starting from the current placement lets a move without a rotation, or the reverse, keep
        // the other half.
        btTransform target = body.getWorldTransform();
        if (rb.hasMovePosition_) target.setOrigin(ToBt(rb.movePosition_));
        if (rb.hasMoveRotation_) target.setRotation(ToBt(rb.moveRotation_));
        // Parts that follow the body on their own (triggers, meshes) go with it, so that the
        // step sees them where the body will be.
        btTransform shift = target * body.getWorldTransform().inverse();
        for (Collider* c : rb.colliders_)
            if (c->object_) {
                // The shift carries the old body placement to the target. If the body goes from
                // (0, 0, 0) to (2, 0, 0), a trigger at (0, 1, 0) goes to (2, 1, 0).
                c->object_->setWorldTransform(shift * c->object_->getWorldTransform());
                impl_->world.updateSingleAabb(c->object_);
            }
        body.setWorldTransform(target);
        // A kinematic body keeps its previous placement as the interpolation start, so
        // Bullet derives the velocity with which it pushes others.
        if (!rb.applied_.isKinematic) body.setInterpolationWorldTransform(target);
        body.activate(true);
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
        // Tells WriteBack to copy the placement to the transform even for a kinematic or sleeping
        // body, which it would otherwise skip.
        rb.movedByPhysics_ = true;
        moved = true;
    }
    if (moved) impl_->world.updateSingleAabb(&body);
    return moved;
}

void PhysicsWorld::WriteBack(Rigidbody& rb) {
    if (!rb.body_) return;
    btRigidBody& body = *rb.body_;
    bool simulated = !rb.applied_.isKinematic && body.isActive();
    // Skips bodies that physics did not move: sleeping ones, and kinematic ones without a pending
    // move.
    if (!simulated && !rb.movedByPhysics_) return;
    rb.movedByPhysics_ = false;
    Transform& t = *rb.transform();
    const btTransform& placement = body.getWorldTransform();
    glm::vec3 position = ToGlm(placement.getOrigin());
    glm::quat rotation = ToGlm(placement.getRotation());
    glm::quat current = t.rotation();
    // Rotation goes through Bullet's matrix form: leave the transform's own value when
    // the body did not turn, so that a resting body does not look moved.
    bool turned = std::fabs(glm::dot(rotation, current)) < 1.0f - 1e-7f;
    // The dot product is the cosine of half the angle between the rotations, made positive because
    // q and -q are the same turn. The limit is about 0.05 degrees; smaller turns add up in the
    // body until they pass it.
    if (position != t.position() || turned) t.SetPositionAndRotation(position, turned ? rotation : current);
    // Recorded after the write, or the next SyncBody would take it for a teleport.
    rb.syncedTransformVersion_ = t.worldVersion();
    // Compound parts already moved with the body, so only their versions are recorded. Separate
    // objects are brought to their new placement here.
    for (Collider* c : rb.colliders_) {
        if (c->childIndex_ >= 0)
            c->syncedTransformVersion_ = c->transform()->worldVersion();
        else
            SyncCollider(*c, false);
    }
}

// ---- stepping ----------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Shape fields edited since the last sync: rebuild those shapes first.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        bool moved = c.transform()->worldVersion() != c.syncedTransformVersion_;
        // The world scale is worked out only for a transform that changed; otherwise the built
        // scale is passed, which cannot count as an edit.
        glm::vec3 scale = moved ? c.transform()->lossyScale() : c.builtScale_;
        if (c.ParamsChanged(scale)) RebuildColliderShape(c);
    }
    for (Rigidbody* rb : bodies_) SyncBody(*rb);
    // Runs after the bodies and without force: an object that SyncBody shifted ahead for a pending
    // move has an unchanged transform, so it is not pulled back.
    for (Collider* c : colliders_) SyncCollider(*c, false);
}

void PhysicsWorld::Step(float dt) {
    // Written so that NaN is refused as well as zero, negative and infinite times.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    SyncTransforms();
    // Zero substeps makes Bullet advance once by exactly dt, with no leftover time carried into
    // the next call.
    impl_->world.stepSimulation(dt, 0, dt);
    ++stepCount_;
    for (Rigidbody* rb : bodies_) WriteBack(*rb);
    UpdateTriggers();
}

// Finds contacts at the present placements without advancing time, and calls no trigger callbacks.
void PhysicsWorld::OnSettle() { impl_->world.performDiscreteCollisionDetection(); }

// Collects the trigger pairs that touch now, compares them with those of the last call, and
// reports only the new ones. With (3, 7) stored and (3, 7) and (5, 7) found, only (5, 7) enters.
void PhysicsWorld::UpdateTriggers() {
    struct Overlap {
        TriggerPair key;
        Collider* trigger;
        Collider* other;
    };
    std::vector<Overlap> current;
    btDispatcher& dispatcher = impl_->dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject& a = *manifold->getBody0();
        const btCollisionObject& b = *manifold->getBody1();
        bool mayBeTrigger =
            (a.getCollisionFlags() | b.getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (!mayBeTrigger) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet also keeps points where the shapes are merely close; a positive distance is a
            // gap, not an overlap.
            if (point.getDistance() > 0) continue;
            Collider* ca = ColliderOf(a, point.m_index0);
            Collider* cb = ColliderOf(b, point.m_index1);
            if (!ca || !cb) continue;
            // The key puts the trigger first, so two triggers that overlap give two entries and
            // each is told about the other.
            if (ca->builtTrigger_) current.push_back({{ca->InstanceId(), cb->InstanceId()}, ca, cb});
            if (cb->builtTrigger_) current.push_back({{cb->InstanceId(), ca->InstanceId()}, cb, ca});
        }
    }
    // Sorting lets unique remove the repeats from several contact points and keeps overlaps_
    // ordered for the next binary search.
    std::sort(current.begin(), current.end(),
              [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
                  current.end());
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (const Overlap& o : current)
        if (!std::binary_search(overlaps_.begin(), overlaps_.end(), o.key))
            entered.emplace_back(o.trigger, o.other);
    // Stored before the callbacks run, so a collider removed by one of them is also erased from
    // the new list.
    overlaps_.clear();
    for (const Overlap& o : current) overlaps_.push_back(o.key);
    // Callbacks may destroy or disable anything: everything is looked up again before use.
    for (auto& [triggerRef, otherRef] : entered) {
        Collider* trigger = triggerRef.Get();
        if (!trigger || !trigger->isActiveAndEnabled()) continue;
        // A copy of the component list, since a callback may add or remove components while the
        // loop runs.
        std::vector<Ref<Component>> receivers;
        for (const auto& component : trigger->gameObject()->components())
            receivers.emplace_back(component.get());
        for (Ref<Component>& receiver : receivers) {
            // Looked up again for each receiver, because the one before may have destroyed it; the
            // rest of this pair is then dropped.
            Collider* other = otherRef.Get();
            if (!other) break;
            if (Component* r = receiver.Get()) r->OnTriggerEnter(*other);
        }
    }
}

// ---- queries -----------------------------------------------------------------------------

bool PhysicsWorld::ValidRay(const glm::vec3& origin, const glm::vec3& direction, float& maxDistance,
                            const char* what) const {
    // A NaN or overflowing direction shows up in its length. An infinite maxDistance is accepted
    // and cut to the limit, while a distance of 0 misses without a warning.
    float length = glm::length(direction);
    if (!IsFinite(origin) || !std::isfinite(length) || length <= 0 || std::isnan(maxDistance) ||
        maxDistance < 0) {
        Log::Warning(std::string("PhysicsWorld::") + what + ": origin " + Vec(origin) + ", direction " +
                     Vec(direction) + ", maxDistance " + std::to_string(maxDistance) +
                     ": needs a finite origin, a finite non-zero direction and a distance of at least 0; the "
                     "ray misses");
        return false;
    }
    maxDistance = std::min(maxDistance, kMaxRayLength);
    return maxDistance > 0;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit, bool hitTriggers) {
    // On a miss `hit` is left untouched. ValidRay may shorten maxDistance, and the segment and the
    // distance below both use the shortened value.
    if (!ValidRay(origin, direction, maxDistance, "Raycast")) return false;
    if (autoSyncTransforms) SyncTransforms();
    glm::vec3 d = glm::normalize(direction);
    btVector3 from = ToBt(origin), to = ToBt(origin + d * maxDistance);
    Impl::ClosestRay callback(layerMask, hitTriggers);
    impl_->world.rayTest(from, to, callback);
    if (!callback.collider && d.x == 0 && d.z == 0) {
        // Bullet takes a heightfield's cells as [0, n) along each axis. A vertical ray on the
        // seam where two ground tiles meet can round to the far edge of one tile and to just
        // before the start of the other, and so miss both; a step towards +x and +z puts it
        // inside the second tile's first cell.
        auto step = [](float v) { return std::max(1e-5f, std::abs(v) * 1e-6f); };
        // The step grows with the coordinate because float spacing does: 1e-5 at x = 2, but 1e-4
        // at x = 100. The hit point is still computed from the original origin.
        const btVector3 nudge(step(origin.x), 0, step(origin.z));
        impl_->world.rayTest(from + nudge, to + nudge, callback);  // a miss left the callback as it was
    }
    if (!callback.collider) return false;
    // The fraction is relative to the tested segment, so 0.25 of a ray of 100 is a distance of 25.
    float distance = callback.m_closestHitFraction * maxDistance;
    hit.point = origin + d * distance;
    hit.normal = callback.normal;
    hit.distance = distance;
    hit.collider = callback.collider;
    return true;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             uint32_t layerMask, std::vector<RaycastHit>& hits, bool hitTriggers) {
    // Cleared before validation, so an invalid ray leaves an empty list rather than old hits.
    hits.clear();
    if (!ValidRay(origin, direction, maxDistance, "RaycastAll")) return 0;
    if (autoSyncTransforms) SyncTransforms();
    glm::vec3 d = glm::normalize(direction);
    Impl::AllRays callback(layerMask, hitTriggers);
    impl_->world.rayTest(ToBt(origin), ToBt(origin + d * maxDistance), callback);
    auto& found = callback.hits;
    std::sort(found.begin(), found.end(),
              [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    for (const auto& h : found) {
        // The hits are sorted by distance, so the first one of a collider is its nearest and later
        // triangles of the same mesh are dropped.
        bool seen = std::any_of(hits.begin(), hits.end(),
                                [&](const RaycastHit& r) { return r.collider == h.collider; });
        if (seen) continue;
        float distance = h.fraction * maxDistance;
        hits.push_back({origin + d * distance, h.normal, distance, h.collider});
    }
    return static_cast<int>(hits.size());
}

void PhysicsWorld::CollidersInBounds(const Bounds& bounds, uint32_t layerMask, std::vector<Collider*>& out,
                                     bool includeTriggers) const {
    // Appends to `out` without clearing it, and does not sync first, so edits since the last sync
    // may not be seen in the shapes.
    for (Collider* c : colliders_)
        if (c->HasShape() && Accepts(*c, layerMask, includeTriggers) && c->WorldBounds().Intersects(bounds))
            out.push_back(c);
}

}  // namespace engine
