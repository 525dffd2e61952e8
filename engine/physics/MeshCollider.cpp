#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/GroundHeightfield.h"

namespace engine {

ENGINE_REGISTER_TYPE(MeshCollider);

using physics_detail::IsFinite;
using physics_detail::ToBt;

// The geometry the shape reads. A heightfield shape reads `heights` in place, so the array
// keeps its size (and address) for the shape's life; a triangle tree reads `positions`
// and `indices` through `array`.
struct MeshCollider::Data {
    enum class Kind { Heightfield, Triangles };
    Kind kind = Kind::Triangles;
    const Mesh* source = nullptr;  // the mesh it was built from: a refresh from it may stay in place
    // The scale at build time. Triangle positions have it multiplied in, so a refresh must apply
    // the same one.
    glm::vec3 scale{1.0f};

    // Quads per side. A side has cells + 1 vertices, so `heights` holds (cells + 1) squared
    // values.
    int cells = 0;
    float spacing = 0;
    glm::vec2 gridOrigin{0.0f};        // x, z of vertex 0
    std::vector<float> heights;        // one per vertex, in mesh order
    // Wider than the heights themselves. ShapeOrigin takes the vertical centre from this range, so
    // it stays fixed for the shape's life.
    float rangeMin = 0, rangeMax = 0;  // the range the shape was created with
    float lowest = 0, highest = 0;     // actual extremes of `heights`

    std::vector<btScalar> positions;  // scaled, three per vertex
    std::vector<int> indices;
    std::vector<uint8_t> seen;  // GridMatches' record of the quad halves met
    // Holds raw pointers into `positions` and `indices`, so neither may be resized once it exists.
    // Being declared after them, it is destroyed before them.
    std::unique_ptr<btTriangleIndexVertexArray> array;
    btBvhTriangleMeshShape* tree = nullptr;  // the shape, owned by the collider
    // Extremes of `positions`, scale included.
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

namespace {

// A grid the size the description says, laid out and triangulated as it says.
bool GridMatches(const Mesh& mesh, std::vector<uint8_t>& seen, std::string& error) {
    const int n = mesh.grid.cellsPerSide;
    const int w = n + 1;
    const float s = mesh.grid.spacing;
    if (!std::isfinite(s) || mesh.vertices.size() != static_cast<size_t>(w) * w) {
        error = "the grid description (" + std::to_string(n) + " cells, spacing " + std::to_string(s) +
                ") does not match its " + std::to_string(mesh.vertices.size()) + " vertices";
        return false;
    }
    const float tolerance = 1e-4f * s;
    const glm::vec3 origin = mesh.vertices[0];
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < w; ++j) {
            const glm::vec3& v = mesh.vertices[i * w + j];
            if (!(std::fabs(v.x - (origin.x + j * s)) <= tolerance) ||
                !(std::fabs(v.z - (origin.z + i * s)) <= tolerance) || !std::isfinite(v.y)) {
                error = "vertex " + std::to_string(i * w + j) + " is not where the grid description puts it";
                return false;
            }
        }
    if (mesh.triangles.size() != static_cast<size_t>(6) * n * n) {
        error = "the grid description does not match its triangle count";
        return false;
    }
    // Each triangle, rotated to start at its smallest index, is (v, v+w, v+1) or (v+1, v+w, v+w+1)
    // of quad v; every quad half appears once.
    seen.assign(static_cast<size_t>(2) * n * n, 0);
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
        uint32_t a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        while (a > b || a > c) {
            uint32_t first = a;
            a = b;
            b = c;
            c = first;
        }
        long half = -1;
        uint32_t quad = 0;
        if (b == a + w && c == a + 1) {
            quad = a;
            half = 0;
        } else if (a >= 1 && b == a + w - 1 && c == a + w) {
            quad = a - 1;
            half = 1;
        }
        uint32_t row = quad / w, column = quad % w;
        if (half < 0 || row >= static_cast<uint32_t>(n) || column >= static_cast<uint32_t>(n) ||
            seen[2 * (row * n + column) + half]++) {
            error = "triangle " + std::to_string(t / 3) + " does not follow the grid's split of its quads";
            return false;
        }
    }
    return true;
}

bool ValidMesh(const Mesh& mesh, std::string& error) {
    if (mesh.triangles.empty() || mesh.triangles.size() % 3 != 0) {
        error = "the mesh has " + std::to_string(mesh.triangles.size()) +
                " triangle indices (needs a positive multiple of 3)";
        return false;
    }
    // Both shape kinds rely on this: the tree looks up positions through these indices, and
    // GridMatches reads vertex 0 without a test of its own.
    for (uint32_t index : mesh.triangles)
        if (index >= mesh.vertices.size()) {
            error = "triangle index " + std::to_string(index) + " is past the mesh's " +
                    std::to_string(mesh.vertices.size()) + " vertices";
            return false;
        }
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        if (!IsFinite(mesh.vertices[i])) {
            error = "vertex " + std::to_string(i) + " is not finite";
            return false;
        }
    return true;
}

}  // namespace

MeshCollider::MeshCollider() = default;
// The shape reads data_: it leaves the world and goes first.
MeshCollider::~MeshCollider() { ReleaseShape(); }

bool MeshCollider::IsHeightfield() const {
    // A mesh with a grid description still answers false when CreateShape fell back to triangles.
    return Shape() && data_ && data_->kind == Data::Kind::Heightfield;
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
    // A null mesh drops the current one; CreateShape then returns nullptr and the collider is left
    // without a shape.
    if (!mesh) {
        mesh_.reset();
        RebuildShape();
        return;
    }
    // Passing the same mesh object again after editing its vertices takes this path.
    if (World() && Shape() && data_ && data_->source == mesh.get()) {
        switch (RefreshInPlace()) {
            case Refresh::Done:
                // The shape object stays the same, so the version has to be bumped for users of
                // GeometryVersion to notice the new heights or positions.
                ShapeDataChanged();
                return;
            // The reason is already logged and the live arrays are untouched, so the old shape
            // stays in use.
            case Refresh::Invalid:
                return;
            case Refresh::Rebuild:
                break;
        }
    }
    std::string error;
    // Checked before mesh_ is replaced, so a rejected mesh leaves both the old mesh and its shape
    // in place.
    if (!ValidMesh(*mesh, error)) {
        Log::Error(Describe() + ": " + error + "; the collider keeps its previous shape");
        return;
    }
    mesh_ = std::move(mesh);
    RebuildShape();
}

// Heights (or positions) copied into the live arrays when nothing else changed. Checked in
// a first pass so that bad data leaves the shape as it was.
MeshCollider::Refresh MeshCollider::RefreshInPlace() {
    Data& d = *data_;
    const Mesh& mesh = *mesh_;
    if (d.kind == Data::Kind::Heightfield) {
        const int w = d.cells + 1;
        // The heightfield's layout is fixed when it is created; a different cell count or spacing
        // needs a new one.
        if (mesh.grid.cellsPerSide != d.cells || mesh.grid.spacing != d.spacing ||
            mesh.vertices.size() != d.heights.size() ||
            mesh.triangles.size() != static_cast<size_t>(6) * d.cells * d.cells)
            return Refresh::Rebuild;
        const float tolerance = 1e-4f * d.spacing;
        float lowest = INFINITY, highest = -INFINITY;
        const glm::vec3* v = mesh.vertices.data();
        for (int i = 0; i < w; ++i) {
            const float z = d.gridOrigin.y + i * d.spacing;
            for (int j = 0; j < w; ++j, ++v) {
                // A vertex moved sideways no longer fits the grid, and a rebuild lets CreateShape
                // choose the shape kind again. A NaN x or z ends here too; ValidMesh in SetMesh
                // then rejects the mesh and the old shape stays.
                if (!(std::fabs(v->x - (d.gridOrigin.x + j * d.spacing)) <= tolerance) ||
                    !(std::fabs(v->z - z) <= tolerance))
                    return Refresh::Rebuild;
                if (!std::isfinite(v->y)) {
                    Log::Error(Describe() + ": vertex " + std::to_string(v - mesh.vertices.data()) +
                               " is not finite; the collider keeps its previous heights");
                    return Refresh::Invalid;
                }
                lowest = std::min(lowest, v->y);
                highest = std::max(highest, v->y);
            }
        }
        // Heights outside the range the shape was created with would leave its vertical extent, so
        // they need a new shape with a wider range.
        if (lowest < d.rangeMin || highest > d.rangeMax) return Refresh::Rebuild;
        // Values are written one by one because the shape holds the address of this array;
        // assigning a new vector could move it.
        for (size_t k = 0; k < d.heights.size(); ++k) d.heights[k] = mesh.vertices[k].y;
        d.lowest = lowest;
        d.highest = highest;
        return Refresh::Done;
    }
    // The tree's structure depends on which vertices form each triangle, so only positions may
    // change in place. Mesh indices are unsigned and the stored ones int, but equal values have
    // equal bytes.
    if (mesh.vertices.size() * 3 != d.positions.size() || mesh.triangles.size() != d.indices.size() ||
        std::memcmp(mesh.triangles.data(), d.indices.data(), d.indices.size() * sizeof(int)) != 0)
        return Refresh::Rebuild;
    for (size_t k = 0; k < mesh.vertices.size(); ++k)
        if (!IsFinite(mesh.vertices[k])) {
            Log::Error(Describe() + ": vertex " + std::to_string(k) +
                       " is not finite; the collider keeps its previous shape");
            return Refresh::Invalid;
        }
    glm::vec3 mn(INFINITY), mx(-INFINITY);
    for (size_t k = 0; k < mesh.vertices.size(); ++k) {
        glm::vec3 p = mesh.vertices[k] * d.scale;
        d.positions[3 * k] = p.x;
        d.positions[3 * k + 1] = p.y;
        d.positions[3 * k + 2] = p.z;
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    d.boundsMin = mn;
    d.boundsMax = mx;
    // Recomputes the boxes of the existing tree nodes without building a new tree. It reads the
    // positions through `array`, so they must be written before this call.
    d.tree->refitTree(ToBt(mn), ToBt(mx));
    return Refresh::Done;
}

btCollisionShape* MeshCollider::CreateShape(const glm::vec3& scale) {
    // A rebuild over the same heightfield keeps the range it had, so that heights which
    // come and go (land painted and erased) do not force a new shape each time.
    bool hadRange = data_ && data_->kind == Data::Kind::Heightfield && mesh_ && data_->source == mesh_.get();
    const float oldMin = hadRange ? data_->rangeMin : 0.0f, oldMax = hadRange ? data_->rangeMax : 0.0f;
    // The last shape's data (its shape is gone) is refilled, keeping its lists' room: a tile
    // that rejoins the world after a pause in the pool builds its shape without new memory.
    std::unique_ptr<Data> d = std::move(data_);
    if (!mesh_) return nullptr;
    const Mesh& mesh = *mesh_;
    std::string error;
    if (!ValidMesh(mesh, error)) {
        Log::Error(Describe() + ": " + error + "; the collider has no shape");
        return nullptr;
    }
    if (d) {
        Data kept;
        kept.heights.swap(d->heights);
        kept.positions.swap(d->positions);
        kept.indices.swap(d->indices);
        kept.seen.swap(d->seen);
        *d = std::move(kept);
    } else {
        d = std::make_unique<Data>();
    }
    d->source = &mesh;
    d->scale = scale;
    if (mesh.grid.IsSet()) {
        bool positiveScale = scale.x > 0 && scale.y > 0 && scale.z > 0;
        if (!positiveScale) error = "a heightfield needs a positive scale";
        if (positiveScale && GridMatches(mesh, d->seen, error)) {
            d->kind = Data::Kind::Heightfield;
            d->cells = mesh.grid.cellsPerSide;
            d->spacing = mesh.grid.spacing;
            d->gridOrigin = glm::vec2(mesh.vertices[0].x, mesh.vertices[0].z);
            d->heights.resize(mesh.vertices.size());
            d->lowest = INFINITY;
            d->highest = -INFINITY;
            for (size_t k = 0; k < mesh.vertices.size(); ++k) {
                d->heights[k] = mesh.vertices[k].y;
                d->lowest = std::min(d->lowest, d->heights[k]);
                d->highest = std::max(d->highest, d->heights[k]);
            }
            // The range covers the heights now, those the mesh's bounds allow (a dynamic
            // mesh's bounds span every height it will take) and the range of a previous
            // shape over this mesh, with room above and below, so that edits refresh in place.
            float low = d->lowest, high = d->highest;
            const float boundsLow = mesh.bounds.min().y, boundsHigh = mesh.bounds.max().y;
            if (std::isfinite(boundsLow) && std::isfinite(boundsHigh)) {
                low = std::min(low, boundsLow);
                high = std::max(high, boundsHigh);
            }
            float pad = std::max(2.0f, high - low);
            d->rangeMin = low - pad;
            d->rangeMax = high + pad;
            if (hadRange) {
                d->rangeMin = std::min(d->rangeMin, oldMin);
                d->rangeMax = std::max(d->rangeMax, oldMax);
            }
            const int w = d->cells + 1;
            // Default split: each quad along the (x+1, z)–(x, z+1) diagonal, as the grid mesh.
            auto* shape =
                new physics_detail::GroundHeightfield(w, d->heights.data(), d->rangeMin, d->rangeMax);
            shape->setLocalScaling(btVector3(d->spacing * scale.x, scale.y, d->spacing * scale.z));
            data_ = std::move(d);
            ++shapesBuilt_;
            return shape;
        }
        Log::Warning(Describe() + ": " + error + "; using a triangle mesh instead of a heightfield");
    }
    d->kind = Data::Kind::Triangles;
    d->positions.resize(mesh.vertices.size() * 3);
    d->boundsMin = glm::vec3(INFINITY);
    d->boundsMax = glm::vec3(-INFINITY);
    for (size_t k = 0; k < mesh.vertices.size(); ++k) {
        glm::vec3 p = mesh.vertices[k] * scale;
        d->positions[3 * k] = p.x;
        d->positions[3 * k + 1] = p.y;
        d->positions[3 * k + 2] = p.z;
        d->boundsMin = glm::min(d->boundsMin, p);
        d->boundsMax = glm::max(d->boundsMax, p);
    }
    d->indices.assign(mesh.triangles.begin(), mesh.triangles.end());
    d->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(d->indices.size() / 3), d->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), d->positions.data(), static_cast<int>(3 * sizeof(btScalar)));
    d->tree = new btBvhTriangleMeshShape(d->array.get(), true, true);
    data_ = std::move(d);
    ++shapesBuilt_;
    return data_->tree;
}

glm::vec3 MeshCollider::ShapeOrigin(const glm::vec3& scale) const {
    if (!data_ || data_->kind != Data::Kind::Heightfield) return glm::vec3(0.0f);
    const Data& d = *data_;
    // With vertex 0 at x = z = 0, 4 cells of spacing 2, a range of -10 to 20 and scale 1, half is
    // 4 and the origin is (4, 5, 4).
    float half = 0.5f * d.cells * d.spacing;
    return scale * glm::vec3(d.gridOrigin.x + half, 0.5f * (d.rangeMin + d.rangeMax), d.gridOrigin.y + half);
}

Bounds MeshCollider::LocalBounds(const glm::vec3& scale) const {
    if (!data_) return {};
    const Data& d = *data_;
    // These bounds already include the build scale, so `scale` is not applied.
    if (d.kind == Data::Kind::Triangles) return Bounds::FromMinMax(d.boundsMin, d.boundsMax);
    float size = d.cells * d.spacing;
    glm::vec3 origin = ShapeOrigin(scale);
    // Uses the actual extremes rather than the padded range, for a tight box. In the ShapeOrigin
    // example, heights from 0 to 10 give a = (-4, -5, -4) and b = (4, 5, 4).
    glm::vec3 a = scale * glm::vec3(d.gridOrigin.x, d.lowest, d.gridOrigin.y) - origin;
    glm::vec3 b = scale * glm::vec3(d.gridOrigin.x + size, d.highest, d.gridOrigin.y + size) - origin;
    return Bounds::FromMinMax(glm::min(a, b), glm::max(a, b));
}

void MeshCollider::AppendLocalTriangles(const glm::vec3& scale, std::vector<glm::vec3>& vertices,
                                        std::vector<int>& indices) const {
    if (!data_) return;
    const Data& d = *data_;
    if (d.kind == Data::Kind::Triangles) {
        vertices.reserve(vertices.size() + d.positions.size() / 3);
        indices.reserve(indices.size() + d.indices.size());
        for (size_t k = 0; k < d.positions.size(); k += 3)
            vertices.emplace_back(d.positions[k], d.positions[k + 1], d.positions[k + 2]);
        indices.insert(indices.end(), d.indices.begin(), d.indices.end());
        return;
    }
    const int n = d.cells, w = n + 1;
    // Subtracted from each vertex below, since Collider adds it back through ShapeOffset when
    // placing the triangles.
    glm::vec3 origin = ShapeOrigin(scale);
    vertices.reserve(vertices.size() + size_t(w) * size_t(w));
    indices.reserve(indices.size() + size_t(n) * size_t(n) * 6);
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < w; ++j)
            vertices.push_back(scale * glm::vec3(d.gridOrigin.x + j * d.spacing, d.heights[i * w + j],
                                                 d.gridOrigin.y + i * d.spacing) -
                               origin);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            int v = i * w + j;
            // The same split GridMatches demands, so the surface agrees with the mesh. With w = 3,
            // the quad at row 1, column 1 has v = 4 and gives (4, 7, 5) and (5, 7, 8).
            indices.insert(indices.end(), {v, v + w, v + 1, v + 1, v + w, v + w + 1});
        }
}

}  // namespace engine
