#pragma once
// Bullet's heightfield over a ground tile's own height array, with read access to that
// array so that contact generation can walk the cells directly. Grid spacing 1 before
// local scaling; split along the same diagonal as the tile mesh. Internal to engine/physics.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace engine::physics_detail {

class GroundHeightfield final : public btHeightfieldTerrainShape {
public:
    GroundHeightfield(int verticesPerSide, const float* heights, float minHeight, float maxHeight)
        : btHeightfieldTerrainShape(verticesPerSide, verticesPerSide, heights, minHeight, maxHeight, 1,
                                    false) {}

    int VerticesPerSide() const { return m_heightStickWidth; }
    float Height(int x, int z) const { return m_heightfieldDataFloat[z * m_heightStickWidth + x]; }
    // Grid vertex (x, z) in the shape's local space, exactly as Bullet places it.
    btVector3 Vertex(int x, int z) const {
        return btVector3(-m_width / 2 + x, Height(x, z) - m_localOrigin.getY(), -m_length / 2 + z) *
               m_localScaling;
    }
    // Grid coordinates (unscaled, from vertex 0) of a local point.
    btScalar GridX(btScalar localX) const { return localX / m_localScaling.x() + m_width / 2; }
    btScalar GridZ(btScalar localZ) const { return localZ / m_localScaling.z() + m_length / 2; }
};

}  // namespace engine::physics_detail
