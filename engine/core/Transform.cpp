/*
 * Keeps the transform tree and turns local placement into world placement on demand. Setters store
 * local values and call MarkDirty, which flags the whole subtree; the next read of the world
 * matrix or rotation rebuilds both, asking the parent for its own first. World setters convert to
 * the parent's space and go through the local ones. A clean transform therefore has clean
 * ancestors, which holds only while a change of placement or parent is followed by MarkDirty.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Walks one path part at a time and takes the first child with a matching name, without going
// back: with two children named A where just the second holds B, A/B gives nullptr. Empty parts
// and single dots are skipped, so A//B equals A/B, and an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (head.empty() || head == ".") continue;
        if (head == "..") {
            current = current->parent_;
            if (!current) return nullptr;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject_->name == head) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf is true for the transform itself, so this also refuses to make it its own parent.
    // A loop would make the walks up and down the tree endless.
    if (parent && parent->IsChildOf(this)) {
        ENGINE_FAIL("Transform::SetParent: cannot parent an object under its own descendant");
        return;
    }
    // Read before the parent changes, since all three are derived through parent_.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    Engine& engine = gameObject_->GetEngine();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    engine.OnRootChanged(this, wasRoot, parent == nullptr);
    if (worldPositionStays) {
        if (parent) {
            glm::quat pr = parent->rotation();
            localRotation_ = glm::inverse(pr) * wr;
            localPosition_ = parent->InverseTransformPoint(wp);
            glm::vec3 ps = parent->lossyScale();
            // Per axis: world scale 2 under a parent scale of -4 gives 2 / 4 * -1 = -0.5, and -0.5
            // * -4 is 2 again. A parent scale of 0 gives 0 instead of a division by zero.
            localScale_ = ws / glm::max(glm::abs(ps), glm::vec3(1e-12f)) * glm::sign(ps);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkDirty();
    gameObject_->OnParentChanged();
}

void Transform::MarkDirty() {
    dirty_ = true;
    inverseDirty_ = true;
    ++worldVersion_;
    // Goes on through children that are already dirty, because their worldVersion_ must rise for
    // this change too.
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    localPosition_ = p;
    localRotation_ = r;
    MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            // Rotation is kept apart from the matrix, where scale is mixed in.
            worldRotation_ = parent_->rotation() * localRotation_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(localToWorldMatrix());
        inverseDirty_ = false;
    }
    return worldInverse_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
glm::quat Transform::rotation() const {
    // Called to refresh worldRotation_; the matrix itself is not needed here.
    localToWorldMatrix();
    return worldRotation_;
}
// Multiplies the scales axis by axis and ignores rotation, so under a rotated, unevenly scaled
// parent the result is approximate.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const glm::quat& r) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    if (parent_)
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(p), glm::inverse(parent_->rotation()) * r);
    else
        SetLocalPositionAndRotation(p, r);
}

// Several angle triples describe one rotation, so the angles read may differ from those set.
glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// With w = 0 the translation drops out, while rotation and scale still apply.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

}  // namespace engine
