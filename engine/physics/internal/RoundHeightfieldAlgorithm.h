#pragma once
// Contacts between round shapes (spheres, capsules) and heightfields, for Bullet's
// dispatcher. Bullet's general path makes a collision algorithm per ground triangle near
// the shape, which costs more than the rest of a step with a crowd of runners standing on
// fine ground tiles; this one tests each triangle inline (capsule core segment against
// the triangle). Internal to engine/physics.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

class RoundHeightfieldAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    RoundHeightfieldAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                              const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                              bool swapped);
    ~RoundHeightfieldAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
    }

    // `swapped`: the heightfield comes first in the pair.
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swap) { m_swapped = swap; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override {
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RoundHeightfieldAlgorithm));
            return new (memory) RoundHeightfieldAlgorithm(ci.m_manifold, ci, body0, body1, m_swapped);
        }
    };

private:
    btPersistentManifold* manifold_;
    bool ownManifold_ = false;
    bool swapped_;
};

}  // namespace engine::physics_detail
