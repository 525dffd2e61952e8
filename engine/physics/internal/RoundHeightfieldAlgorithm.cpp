#include "engine/physics/internal/RoundHeightfieldAlgorithm.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include "engine/physics/internal/GroundHeightfield.h"

namespace engine::physics_detail {

namespace {

// Closest points between segments p0p1 and q0q1: parameters s (on p) and t (on q).
void ClosestSegmentSegment(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1,
                           btScalar& s, btScalar& t) {
    btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    const btScalar eps = btScalar(1e-12);
    if (a <= eps && e <= eps) {
        s = t = 0;
        return;
    }
    if (a <= eps) {
        s = 0;
        t = btClamped(f / e, btScalar(0), btScalar(1));
        return;
    }
    btScalar c = d1.dot(r);
    if (e <= eps) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
        return;
    }
    btScalar b = d1.dot(d2), denom = a * e - b * b;
    s = denom > eps ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
    t = (b * s + f) / e;
    if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
    }
}

// The point of triangle abc nearest to p (by Voronoi regions of the triangle).
btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                 const btVector3& c) {
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Whether p, already in the triangle's plane, lies inside it (edges included).
bool InsideTriangle(const btVector3& p, const btVector3* v, const btVector3& normal) {
    for (int k = 0; k < 3; ++k) {
        const btVector3& a = v[k];
        const btVector3& b = v[(k + 1) % 3];
        if ((b - a).cross(p - a).dot(normal) < btScalar(-1e-7)) return false;
    }
    return true;
}

// Visits the ground triangles near a capsule core segment (a sphere: both ends equal) in the
// heightfield's local space and reports each contact within reach.
struct SegmentTriangleContacts {
    btVector3 p0, p1;
    btScalar radius, reach;
    btManifoldResult* result;
    const btTransform* fieldToWorld;
    bool swapped;
    btVector3 coreMin, coreMax;  // the core segment's box
    btVector3 lowEnd;            // the core's lower end
    bool upright = false;        // the core is a point or runs along the up axis
    static constexpr int kMaxAdded = 8;
    btVector3 addedPoints[kMaxAdded];
    int added = 0;
    btScalar mergeDistance2 = 0;

    // The triangle's unit normal on its upper side (ground faces up, whatever its winding);
    // zero for a degenerate triangle.
    static btVector3 UpNormal(const btVector3* v) {
        btVector3 normal = (v[1] - v[0]).cross(v[2] - v[0]);
        btScalar length = normal.length();
        if (length < btScalar(1e-12)) return btVector3(0, 0, 0);
        return normal.y() < 0 ? normal / -length : normal / length;
    }

    // The gap between the core's box and another box is the nearest they can be.
    bool OutOfReach(const btVector3& boxMin, const btVector3& boxMax) const {
        btScalar gap2 = 0;
        for (int k = 0; k < 3; ++k) {
            btScalar g = std::max({boxMin[k] - coreMax[k], coreMin[k] - boxMax[k], btScalar(0)});
            gap2 += g * g;
        }
        return gap2 >= reach * reach;
    }

    void Triangle(const btVector3* v, int triangleIndex) {
        // An upright core (or a sphere's point) above the whole triangle is nearest to it at
        // its lower end: the common case of a body standing on the ground.
        btScalar top = std::max({v[0].y(), v[1].y(), v[2].y()});
        if (upright && top <= lowEnd.y()) {
            if (lowEnd.y() - top >= reach) return;
            btVector3 onTriangle = ClosestPointOnTriangle(lowEnd, v[0], v[1], v[2]);
            btVector3 gap = lowEnd - onTriangle;
            btScalar distance2 = gap.length2();
            if (distance2 >= reach * reach) return;
            btScalar distance = btSqrt(distance2);
            Report(onTriangle, distance > btScalar(1e-6) ? gap / distance : UpNormal(v), distance,
                   triangleIndex);
            return;
        }
        btVector3 triMin = v[0], triMax = v[0];
        triMin.setMin(v[1]);
        triMin.setMin(v[2]);
        triMax.setMax(v[1]);
        triMax.setMax(v[2]);
        if (OutOfReach(triMin, triMax)) return;
        btVector3 normal = UpNormal(v);
        if (normal.isZero()) return;

        // The plane is the nearest the triangle can be: out of reach there, out of reach.
        btScalar d0 = (p0 - v[0]).dot(normal), d1 = (p1 - v[0]).dot(normal);
        if (std::min(d0, d1) >= reach) return;

        // Best candidate: signed distance from the core to the surface (negative below it),
        // the point on the triangle and the direction from it towards the core.
        btScalar best = BT_LARGE_FLOAT;
        btVector3 bestPoint(0, 0, 0), bestNormal = normal;
        const btVector3& low = d0 <= d1 ? p0 : p1;
        btScalar lowDistance = std::min(d0, d1);
        btVector3 onPlane = low - normal * lowDistance;
        bool lowInside = InsideTriangle(onPlane, v, normal);
        if (lowInside) {
            best = lowDistance;
            bestPoint = onPlane;
        } else if (d0 * d1 < 0) {
            // The core pierces the plane: inside the triangle, the lower end's depth counts.
            btVector3 crossing = p0 + (p1 - p0) * (d0 / (d0 - d1));
            if (InsideTriangle(crossing, v, normal)) {
                best = lowDistance;
                bestPoint = crossing;
            }
        }
        // With the lower end above the plane and over the triangle, nothing is nearer.
        if (!(lowInside && lowDistance >= 0)) {
            const btVector3& high = d0 <= d1 ? p1 : p0;
            btScalar highDistance = std::max(d0, d1);
            btVector3 highOnPlane = high - normal * highDistance;
            if (highDistance < best && InsideTriangle(highOnPlane, v, normal)) {
                best = highDistance;
                bestPoint = highOnPlane;
            }
            for (int k = 0; k < 3; ++k) {
                btScalar s, t;
                ClosestSegmentSegment(p0, p1, v[k], v[(k + 1) % 3], s, t);
                btVector3 onCore = p0 + (p1 - p0) * s, onEdge = v[k] + (v[(k + 1) % 3] - v[k]) * t;
                btVector3 gap = onCore - onEdge;
                btScalar distance = gap.length();
                bool below = gap.dot(normal) < 0;
                btScalar signedDistance = below ? -distance : distance;
                if (signedDistance < best) {
                    best = signedDistance;
                    bestPoint = onEdge;
                    bestNormal = !below && distance > btScalar(1e-6) ? gap / distance : normal;
                }
            }
        }
        if (best >= reach) return;
        Report(bestPoint, bestNormal, best, triangleIndex);
    }

    // A contact at `point` on the triangle, `normal` towards the core, `distance` from the
    // core (negative below the surface), in the heightfield's local space.
    void Report(const btVector3& point, const btVector3& normal, btScalar distance, int triangleIndex) {
        // Neighbouring triangles often find the same spot; the manifold would merge them.
        for (int k = 0; k < added; ++k)
            if ((addedPoints[k] - point).length2() < mergeDistance2) return;
        if (added < kMaxAdded) addedPoints[added++] = point;
        btScalar depth = distance - radius;
        btVector3 worldNormal = fieldToWorld->getBasis() * normal;
        btVector3 worldPoint = (*fieldToWorld) * point;
        if (swapped) {
            result->setShapeIdentifiersA(0, triangleIndex);
            result->addContactPoint(-worldNormal, worldPoint + worldNormal * depth, depth);
        } else {
            result->setShapeIdentifiersB(0, triangleIndex);
            result->addContactPoint(worldNormal, worldPoint, depth);
        }
    }
};

}  // namespace

RoundHeightfieldAlgorithm::RoundHeightfieldAlgorithm(btPersistentManifold* manifold,
                                                     const btCollisionAlgorithmConstructionInfo& ci,
                                                     const btCollisionObjectWrapper* body0,
                                                     const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(manifold), swapped_(swapped) {
    if (!manifold_ &&
        m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject())) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold_ = true;
    }
}

RoundHeightfieldAlgorithm::~RoundHeightfieldAlgorithm() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void RoundHeightfieldAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1,
                                                 const btDispatcherInfo&, btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* round = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* field = swapped_ ? body0 : body1;
    result->setPersistentManifold(manifold_);

    const btTransform& roundToWorld = round->getWorldTransform();
    btVector3 a = roundToWorld.getOrigin(), b = a;
    btScalar radius = 0;
    const btCollisionShape* shape = round->getCollisionShape();
    if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        auto* capsule = static_cast<const btCapsuleShape*>(shape);
        radius = capsule->getRadius();
        btVector3 axis = roundToWorld.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
        a -= axis;
        b += axis;
    } else {
        radius = static_cast<const btSphereShape*>(shape)->getRadius();
    }
    const btTransform& fieldToWorld = field->getWorldTransform();
    btTransform worldToField = fieldToWorld.inverse();

    SegmentTriangleContacts contacts;
    contacts.p0 = worldToField * a;
    contacts.p1 = worldToField * b;
    contacts.radius = radius;
    contacts.reach = radius + manifold_->getContactBreakingThreshold();
    contacts.result = result;
    contacts.fieldToWorld = &fieldToWorld;
    contacts.swapped = swapped_;
    contacts.mergeDistance2 =
        manifold_->getContactBreakingThreshold() * manifold_->getContactBreakingThreshold();
    btVector3 along = contacts.p1 - contacts.p0;
    contacts.upright = btFabs(along.x()) <= btScalar(1e-6) * btFabs(along.y()) + btScalar(1e-7) &&
                       btFabs(along.z()) <= btScalar(1e-6) * btFabs(along.y()) + btScalar(1e-7);
    contacts.lowEnd = contacts.p0.y() <= contacts.p1.y() ? contacts.p0 : contacts.p1;
    contacts.coreMin = contacts.p0;
    contacts.coreMax = contacts.p0;
    contacts.coreMin.setMin(contacts.p1);
    contacts.coreMax.setMax(contacts.p1);
    btVector3 grow(contacts.reach, contacts.reach, contacts.reach);
    btVector3 boxMin = contacts.coreMin - grow, boxMax = contacts.coreMax + grow;
    // Every cell the box meets, each split along the tile mesh's diagonal.
    auto* ground = static_cast<const GroundHeightfield*>(field->getCollisionShape());
    const int cells = ground->VerticesPerSide() - 1;
    int x0 = std::max(0, static_cast<int>(std::floor(ground->GridX(boxMin.x()))));
    int x1 = std::min(cells - 1, static_cast<int>(std::floor(ground->GridX(boxMax.x()))));
    int z0 = std::max(0, static_cast<int>(std::floor(ground->GridZ(boxMin.z()))));
    int z1 = std::min(cells - 1, static_cast<int>(std::floor(ground->GridZ(boxMax.z()))));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            btVector3 v = ground->Vertex(x, z), right = ground->Vertex(x + 1, z),
                      up = ground->Vertex(x, z + 1), across = ground->Vertex(x + 1, z + 1);
            btVector3 cellMin(v.x(), std::min({v.y(), right.y(), up.y(), across.y()}), v.z());
            btVector3 cellMax(across.x(), std::max({v.y(), right.y(), up.y(), across.y()}), across.z());
            if (contacts.OutOfReach(cellMin, cellMax)) continue;
            const btVector3 first[3] = {v, up, right}, second[3] = {right, up, across};
            int index = 2 * (z * cells + x);
            contacts.Triangle(first, index);
            contacts.Triangle(second, index + 1);
        }
    if (ownManifold_) result->refreshContactPoints();
}

}  // namespace engine::physics_detail
