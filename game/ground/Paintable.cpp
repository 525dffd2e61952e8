/*
 * Turns paint edits on one tile into vertex changes, directly or through a queue of dabs, and
 * later into mesh and collider updates. Setup has to succeed first, as the painting calls return
 * early without it. Bits in pending_ record which parts of the mesh are stale, and the first bit
 * set registers the tile with PaintableTilesSync. PrepareMesh then writes those parts and
 * FinishPendingChanges refreshes the collider, in that order. Later edits and reads of vertex data
 * flush the queue first, so edits take effect in call order.
 */
#include "game/ground/Paintable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PaintableDef.h"
#include "game/ground/MeshDataColor.h"
#include "game/ground/PaintableTilesSync.h"

ENGINE_REGISTER_TYPE(Paintable);

namespace {
// The engine's approximate float equality: a difference below a millionth of the larger
// magnitude (or below 8 × the smallest float).
bool Approximately(float a, float b) {
    // The absolute floor is what makes 0 equal 0: the relative term alone would ask for 0 < 0,
    // which is false.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * 1.401298e-45f);
}
}  // namespace

float Paintable::Now() const { return static_cast<float>(Time().unscaledTime); }

void Paintable::Setup() {
    if (!mesh) mesh = GetComponent<engine::MeshFilter>();
    if (!renderer) renderer = GetComponent<engine::MeshRenderer>();
    engine::MeshFilter* filter = mesh.Get();
    if (!filter || !filter->mesh) {
        engine::Log::Error("Paintable '" + gameObject()->name +
                           "': Setup needs a mesh filter holding the tile's mesh");
        return;
    }
    tileMesh_ = filter->mesh;
    def_ = &GetPaintableDef(*this);
    // Dabs left from an earlier use of the tile must not reach the freshly reset vertices.
    dabs_.clear();
    dabs_.reserve(kMaxQueuedDabs);
    vertices_.Reset(tileMesh_->vertices, def_->maxHeight);
    if (renderer) renderer->material = def_->paintMaterial;
    evapSpeed = def_->paintEvapSpeed;
    // Set before the next two calls, which return at once on a tile that is not set up.
    setUp_ = true;
    SetBGColor({1, 1, 1, 1});
    Complete(engine::ToColor(vertices_.bgColor), false);
}

void Paintable::ApplyPaint(const glm::vec3& position, float radius, const engine::Color& color) {
    if (!setUp_) return;
    const glm::vec3 scale = transform()->lossyScale();
    // A single local radius describes the dab only under a uniform scale; a stretched tile takes
    // the world variant, which hands over the matrix along with the world radius.
    if (Approximately(scale.x, scale.y) && Approximately(scale.x, scale.z))
        ApplyPaintLocal(position, radius, color, def_->bridgeWidthSmooth);
    else
        ApplyPaintWorld(position, radius, color, def_->bridgeWidthSmooth);
    MarkPending(kColors | kPositions | kTransitions | kNormals | kCollider);
    needEvapCheck = true;
}

void Paintable::ApplyPaintLocal(const glm::vec3& position, float radius, const engine::Color& color,
                                float smoothRadius) {
    if (!setUp_) return;
    const engine::Transform& space = *mesh->transform();
    const glm::mat4 toLocal = space.worldToLocalMatrix();
    const glm::vec3 p = glm::vec3(toLocal * glm::vec4(position, 1.0f));
    // w = 0 drops the translation and leaves only the effect on length: with a uniform scale of 2,
    // a radius of 3 becomes 1.5.
    const float rLocal = glm::length(glm::vec3(toLocal * glm::vec4(radius, 0.0f, 0.0f, 0.0f)));
    // Applying the full queue first keeps the dabs in order and push_back within the capacity
    // reserved by Setup.
    if (dabs_.size() >= kMaxQueuedDabs) ApplyQueuedDabs();
    // The time is taken here, so a dab applied later still carries the moment it was laid.
    dabs_.push_back({p, rLocal, radius, color, smoothRadius, Now()});
}

void Paintable::ApplyQueuedDabs() const {
    for (const QueuedDab& d : dabs_)
        vertices_.ApplyPaintLocal(d.position, d.rLocal, d.radius, d.color, d.smoothRadius, d.now);
    dabs_.clear();
}

void Paintable::ApplyPaintWorld(const glm::vec3& position, float radius, const engine::Color& color,
                                float smoothRadius) {
    if (!setUp_) return;
    // Queued dabs are older than this edit, so they go in first.
    ApplyQueuedDabs();
    vertices_.ApplyPaintWorld(mesh->transform()->localToWorldMatrix(), position, radius, color, smoothRadius,
                              Now());
}

void Paintable::ApplyColorToVertex(int vIdx, engine::Color32 color, float distance) {
    if (vIdx < 0 || vIdx >= vertices_.Count()) {
        engine::Log::Error("Paintable '" + gameObject()->name + "': no vertex " + std::to_string(vIdx));
        return;
    }
    ApplyQueuedDabs();
    vertices_.ApplyColorToVertex(vIdx, color, distance, Now());
}

void Paintable::RiseFromWater(float duration) {
    // The negated test also turns away a NaN duration.
    if (!setUp_ || !(duration > 0.0f)) return;
    ApplyQueuedDabs();
    vertices_.RiseFromBottom(Now(), duration);
    MarkPending(kTransitions);
}

void Paintable::Complete(const engine::Color& c, bool needEvapCheckAfter) {
    if (!setUp_) return;
    ApplyQueuedDabs();
    // The transitions are not sent by this call: the mesh keeps those of the last dab, so a
    // dab's pending ones go out before they are overwritten here.
    if ((pending_ & kTransitions) && tileMesh_) {
        vertices_.WriteTransitions(tileMesh_->uv2);
        tileMesh_->MarkChanged(engine::kMeshUV2);
        pending_ &= ~kTransitions;
    }
    vertices_.Complete(c, Now());
    MarkPending(kColors | kPositions | kNormals | kCollider);
    needEvapCheck = needEvapCheckAfter;
}

void Paintable::ResetToBG() { Complete(engine::ToColor(vertices_.bgColor), false); }

void Paintable::SetBGColor(const engine::Color& color) {
    if (!setUp_) return;
    ApplyQueuedDabs();
    vertices_.SetBGColor(color, evaporationMin);
    MarkPending(kColors);
}

void Paintable::UpdateEvap() {
    if (!setUp_ || evapSpeed <= 0 || (!needEvapCheck && !ForceEvaporation)) return;
    const float step = Time().deltaTime * evapSpeed;
    ApplyQueuedDabs();
    // The returned flag decides whether the next frame runs the pass again, unless
    // ForceEvaporation does. At 10 alpha units a second and a 0.02 s frame, step is 0.2.
    needEvapCheck = vertices_.Evaporate(step, evaporationMin);
    MarkPending(kColors | kPositions | kNormals | kCollider);
}

bool Paintable::UpdateHeights(const MeshDataColor& meshData, std::string* why) {
    if (!setUp_) return false;
    ApplyQueuedDabs();
    if (!vertices_.UpdateHeights(meshData.colors)) {
        const std::string reason = std::to_string(meshData.colors.size()) + " values for " +
                                   std::to_string(vertices_.Count()) +
                                   " vertices; the tile is left as it was";
        if (why)
            *why = reason;
        else
            engine::Log::Error("Paintable '" + gameObject()->name + "': the snapshot gives " + reason);
        return false;
    }
    // The collider takes the loaded heights too, so that pre-drawn land is solid ground for
    // ray casts and the navigation mesh from the start.
    MarkPending(kColors | kPositions | kNormals | kCollider);
    // needEvapCheck is left alone, so loading by itself does not start evaporation.
    return true;
}

bool Paintable::IsEmpty() const { return Vertices().IsEmpty(); }

engine::Color Paintable::GetColorAtPosition(int index) const {
    engine::Log::Info("index: " + std::to_string(index));
    if (index >= 0 && index < vertices_.Count()) return engine::ToColor(Vertices().VertColors()[index]);
    // A negative index ends here as well.
    return engine::ToColor(vertices_.bgColor);
}

void Paintable::MarkPending(uint32_t what) {
    // Tested before the bits are added: only the change from no pending work to some registers the
    // tile, so further marks before the next send do not add it again.
    if (pending_ == 0) GetEngine().Get<PaintableTilesSync>().Add(this);
    pending_ |= what;
}

void Paintable::ApplyPendingChanges() {
    PrepareMesh();
    FinishPendingChanges();
}

void Paintable::PrepareMesh() {
    ApplyQueuedDabs();
    const uint32_t pending = pending_ & ~kCollider;
    // The collider bit stays for FinishPendingChanges, so the tile still counts as pending between
    // the two steps.
    pending_ &= kCollider;
    if (!pending || !tileMesh_) return;
    engine::Mesh& m = *tileMesh_;
    uint32_t channels = 0;
    if ((pending & kPositions) && m.vertices.size() == static_cast<size_t>(vertices_.Count())) {
        vertices_.WritePositions(m.vertices);
        channels |= engine::kMeshPositions;
    }
    if (pending & kColors) {
        vertices_.WriteColors(m.colors32);
        channels |= engine::kMeshColors;
    }
    if (pending & kTransitions) {
        vertices_.WriteTransitions(m.uv2);
        channels |= engine::kMeshUV2;
    }
    if (channels) m.MarkChanged(channels);
    // Comes after the positions are written, since the normals follow from the new heights.
    if (pending & kNormals) {
        // A mesh built as a grid is split as the fast path assumes; others take the general way.
        if (m.grid.IsSet() && vertices_.WriteGridNormals(m.normals))
            m.MarkChanged(engine::kMeshNormals);
        else
            m.RecalculateNormals();
    }
}

void Paintable::FinishPendingChanges() {
    const uint32_t pending = pending_;
    // Clears every bit, so PrepareMesh has to run first: mesh changes still pending here would be
    // dropped unsent, and the collider would get the old heights.
    pending_ = 0;
    if ((pending & kCollider) && tileMesh_ && collider) collider->SetMesh(tileMesh_);
}

void Paintable::Update() { UpdateEvap(); }
