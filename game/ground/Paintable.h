#pragma once
// Paintable: one square tile of the paintable ground, a grid mesh whose vertices rise where
// paint is applied and sink where it is erased or evaporates (the vertex model is
// PaintableVertices). The tiled ground gives each tile its own copy of the base mesh before
// Setup; the copy's owners (the mesh filter and collider) are on the tile's object and go
// with it.
//
// Dabs in the tile's own space wait in a short queue, applied in order by the first thing
// that reads or edits the vertices and at the latest by the frame's tail work, so nothing
// can tell them from dabs applied at once; other edits change the working arrays at once.
// What edits imply for the mesh — positions, colours and uv2 sent to it, normals, the
// collider's heights — is done once per frame per changed tile, before the next physics step
// or before drawing, whichever comes first (PaintableTilesSync), or at once by
// ApplyPendingChanges.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ground/BasePaintable.h"
#include "game/ground/PaintableVertices.h"

namespace engine {
class Mesh;
}  // namespace engine
class PaintableDef;
struct MeshDataColor;

class Paintable final : public BasePaintable {
public:
    engine::Ref<engine::MeshFilter> mesh;        // holds the tile's mesh; found on this object if empty
    engine::Ref<engine::MeshCollider> collider;  // receives the mesh after every change
    engine::Ref<engine::MeshRenderer> renderer;  // found on this object if empty
    int evaporationMin = 0;                      // vertices at or below this alpha never evaporate
    bool ForceEvaporation = false;               // evaporate every frame, painted or not

    template <class R>
    static void Reflect(R& r) {
        BasePaintable::Reflect(r);
        r.Field("mesh", &Paintable::mesh);
        r.Field("collider", &Paintable::collider);
        r.Field("renderer", &Paintable::renderer);
        r.Field("evaporationMin", &Paintable::evaporationMin);
        r.Field("ForceEvaporation", &Paintable::ForceEvaporation);
    }

    float evapSpeed = 0;         // alpha units a second, from paintEvapSpeed
    bool needEvapCheck = false;  // the evaporation pass runs next frame

    // Prepares a tile whose mesh holder already carries its mesh: every vertex at alpha 0,
    // height 0, in the background colour (white). A tile without a mesh logs an error and
    // stays unprepared; operations on it do nothing.
    void Setup();
    bool IsSetUp() const { return setUp_; }

    void ApplyPaint(const glm::vec3& position, float radius, const engine::Color& color) override;
    // The two dab variants: position in world space, radius in world units.
    void ApplyPaintLocal(const glm::vec3& position, float radius, const engine::Color& color,
                         float smoothRadius);
    void ApplyPaintWorld(const glm::vec3& position, float radius, const engine::Color& color,
                         float smoothRadius);
    void ApplyColorToVertex(int vIdx, engine::Color32 color, float distance);
    static void LerpEvap(engine::Color32& color, engine::Color32 from, engine::Color32 to) {
        PaintableVertices::LerpEvap(color, from, to);
    }
    // Every vertex to c's paint amount (0.25 s transitions); arms evaporation as told.
    void Complete(const engine::Color& c, bool needEvapCheck);
    void ResetToBG() override;
    // The land of this tile is drawn rising out of the water over `duration` seconds of
    // unscaled time from now; what it is (heights, collider) does not change.
    void RiseFromWater(float duration);
    void SetBGColor(const engine::Color& color);
    // The evaporation pass; runs each frame (Update).
    void UpdateEvap();
    // Paint fractions from a snapshot. False, the tile left as it was, when the count of
    // values is not the tile's vertex count: the reason goes into `why`, or the log without it.
    bool UpdateHeights(const MeshDataColor& meshData, std::string* why = nullptr);
    bool IsEmpty() const;
    // Logs "index: <index>"; the vertex's colour, or the background past the last vertex.
    engine::Color GetColorAtPosition(int index) const;

    std::span<const engine::Color32> VertColors() const { return Vertices().VertColors(); }
    int TotalVertexCount() const { return vertices_.Count(); }
    engine::Color32 BGColor() const { return vertices_.bgColor; }
    const PaintableVertices& Vertices() const {
        ApplyQueuedDabs();
        return vertices_;
    }
    // The tile's mesh (nullptr before Setup).
    const std::shared_ptr<engine::Mesh>& TileMesh() const { return tileMesh_; }

    // Sends what the edits since the last call imply to the mesh and the collider.
    void ApplyPendingChanges();
    bool HasPendingChanges() const { return pending_ != 0; }
    // ApplyPendingChanges in two steps. PrepareMesh touches this tile and its mesh alone
    // (queued dabs, mesh data, normals), so different tiles may run it at once on different
    // threads; FinishPendingChanges, on the main thread, refreshes the collider.
    void PrepareMesh();
    void FinishPendingChanges();

    void Update() override;

private:
    enum Pending : uint32_t {
        kColors = 1 << 0,
        kPositions = 1 << 1,
        kTransitions = 1 << 2,
        kNormals = 1 << 3,
        kCollider = 1 << 4,
    };
    void MarkPending(uint32_t what);
    float Now() const;
    // Applies the queued dabs; the vertices then read as if each had been applied at once.
    void ApplyQueuedDabs() const;

    // A dab in the tile's local space, as ApplyPaintLocal was given it.
    struct QueuedDab {
        glm::vec3 position;
        float rLocal, radius;
        engine::Color color;
        float smoothRadius, now;
    };
    static constexpr size_t kMaxQueuedDabs = 64;  // a full queue is applied before the next dab

    // Mutable: reading the vertices first applies the queued dabs, which readers cannot see.
    mutable PaintableVertices vertices_;
    mutable std::vector<QueuedDab> dabs_;  // capacity kMaxQueuedDabs from Setup
    std::shared_ptr<engine::Mesh> tileMesh_;
    const PaintableDef* def_ = nullptr;
    uint32_t pending_ = 0;
    bool setUp_ = false;
};
