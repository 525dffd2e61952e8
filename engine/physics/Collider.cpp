/*
 * Ties a collider's Bullet shape to the physics world and derives its world-space geometry.
 * Enabling and disabling join and leave the world, which is also told about rebuilds and in-place
 * data changes. Bounds and triangles come from the subclass in the shape's own frame, using the
 * scale it was built with, and are then placed with the object's current position and rotation.
 */
#include "engine/physics/Collider.h"

#include <cstring>

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() { ReleaseShape(); }

void Collider::ReleaseShape() {
    // The collider leaves the world before its shape is deleted. A subclass destructor may have
    // run this already; shape_ is null by then and deleting null does nothing.
    if (world_) world_->RemoveCollider(*this);
    DestroyShape();
}

int Collider::layer() const { return gameObject()->layer; }

void Collider::OnEnable() { GetEngine().Get<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

namespace {
// Bit for bit, so that a NaN field reads as unchanged (and is reported once, not every step).
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

bool Collider::ParamsChanged(const glm::vec3& scale) const {
    ShapeParams params = CurrentParams();
    return !Same(params, builtParams_) || !Same(center, builtCenter_) || isTrigger != builtTrigger_ ||
           !Same(scale, builtScale_);
}

void Collider::DestroyShape() {
    delete shape_;
    shape_ = nullptr;
}

void Collider::RebuildShape() {
    if (world_) world_->RebuildColliderShape(*this);
}

void Collider::ShapeDataChanged() {
    ++shapeVersion_;
    if (world_) world_->ColliderDataChanged(*this);
}

std::string Collider::Describe() const {
    const std::string& type = GetType().name;
    size_t dot = type.rfind('.');
    return (dot == std::string::npos ? type : type.substr(dot + 1)) + " '" + name() + "'";
}

uint64_t Collider::GeometryVersion() const {
    // Shape version 2 with world version 7 gives 0x200000007; the halves stay apart while
    // worldVersion() fits in 32 bits.
    return (static_cast<uint64_t>(shapeVersion_) << 32) | transform()->worldVersion();
}

namespace {
// Shape origin in world space: the object's position and rotation, then the scaled offset.
glm::vec3 ShapeToWorld(const Transform& t, const glm::vec3& offset, const glm::vec3& local) {
    // Offset and local point already include the scale, so it is not applied again.
    return t.position() + t.rotation() * (offset + local);
}
}  // namespace

Bounds Collider::WorldBounds() const {
    const Transform& t = *transform();
    if (!shape_) return Bounds{t.position(), glm::vec3(0.0f)};
    glm::vec3 offset = ShapeOffset();
    Bounds local = LocalBounds(builtScale_);
    glm::vec3 mn = local.min(), mx = local.max();
    Bounds out{ShapeToWorld(t, offset, local.center), glm::vec3(0.0f)};
    // Rotation can make any of the eight corners an extreme. The bits of i pick the sides: 5 is
    // (max x, min y, max z).
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        out.Encapsulate(ShapeToWorld(t, offset, corner));
    }
    return out;
}

void Collider::AppendWorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    if (!shape_) return;
    size_t firstVertex = vertices.size();
    size_t firstIndex = indices.size();
    AppendLocalTriangles(builtScale_, vertices, indices);
    const Transform& t = *transform();
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    glm::vec3 offset = ShapeOffset();
    for (size_t i = firstVertex; i < vertices.size(); ++i)
        vertices[i] = position + rotation * (offset + vertices[i]);
    // Appended indices count from 0; with 24 vertices already there, index 2 becomes 26.
    int base = static_cast<int>(firstVertex);
    for (size_t i = firstIndex; i < indices.size(); ++i) indices[i] += base;
}

}  // namespace engine
