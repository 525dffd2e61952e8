#pragma once
// PaintableVertices: the vertex model of one paintable tile. Working state per vertex, in the
// tile mesh's vertex order: colour (alpha = paint amount), height (alpha / 255 × maxHeight,
// local units) and height transition (start in unscaled seconds, height offset, duration in
// seconds), with the arithmetic that dabs, completion, background changes, evaporation and
// snapshot loading do to it. The state is kept as one array per quantity so that a dab runs
// over whole rows at once; the mesh's positions and uv2 channel are built from it by the
// Write* operations. Plain data owned by a Paintable; only Reset allocates.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

struct DabParams;

class PaintableVertices {
public:
    // Takes the mesh's positions (their heights included) and zeroes colours and transitions.
    // A mesh laid out as a grid (rows of equal z and columns of equal x, both increasing,
    // row by row) lets dabs visit only the rows and columns they can reach.
    void Reset(const std::vector<glm::vec3>& positions, float maxHeight);

    int Count() const { return count_; }
    float MaxHeight() const { return maxHeight_; }
    bool IsGrid() const { return gridColumns_ > 0; }
    // Height of a vertex holding `alpha`.
    float HeightOf(uint8_t alpha) const { return heightOfAlpha_[alpha]; }

    engine::Color32 bgColor{0, 0, 0, 0};  // alpha always 0

    std::span<const engine::Color32> VertColors() const {
        return {colors_.data(), static_cast<size_t>(count_)};
    }
    float Height(int k) const { return heights_[k]; }
    // (start, offset, duration): the vertex's uv2 value.
    glm::vec3 Transition(int k) const { return {start_[k], offset_[k], duration_[k]}; }

    // RGB of `color` = (int) lerp(from, to, 1 − color.a / 255), channel by channel; alpha kept.
    static void LerpEvap(engine::Color32& color, engine::Color32 from, engine::Color32 to);
    // Blends `color` towards the background, stores it and, when the height changes, starts a
    // transition of min(0.25, 0.25 × distance) s from the height displayed at `now`.
    void ApplyColorToVertex(int vIdx, engine::Color32 color, float distance, float now);

    // Dab in the tile's local space: `p` local, rLocal the brush radius in local units, radius
    // the brush radius in world units (the band starts there), distances on x–z only.
    void ApplyPaintLocal(const glm::vec3& p, float rLocal, float radius, const engine::Color& color,
                         float smoothRadius, float now);
    // Dab in world space: each vertex (at its current height) is placed by localToWorld and its
    // squared 3D distance to `position` also drives the transition's duration.
    void ApplyPaintWorld(const glm::mat4& localToWorld, const glm::vec3& position, float radius,
                         const engine::Color& color, float smoothRadius, float now);
    // Every vertex whose alpha differs from c.a × 255 takes c with a 0.25 s transition.
    void Complete(const engine::Color& c, float now);
    // Every raised vertex is drawn rising from height 0 to its height over `duration`
    // seconds from `now`; heights and colours are kept.
    void RiseFromBottom(float now, float duration);
    // New background (alpha forced to 0); vertices at or below evaporationMin re-blend to it.
    void SetBGColor(const engine::Color& color, int evaporationMin);
    // One evaporation pass lowering every vertex above evaporationMin by `step` alpha units
    // (at least one, by truncation), without transitions. Returns whether any vertex changed.
    bool Evaporate(float step, int evaporationMin);
    // Black paint with alpha (int)(f × 255) and height f × maxHeight per vertex; transitions
    // kept. False (nothing changed) when `fractions` has fewer entries than there are vertices.
    bool UpdateHeights(const std::vector<float>& fractions);
    bool IsEmpty() const;

    // Mesh data built from the state: positions keep their x and z and take the heights
    // (`positions` must have Count() entries); uv2 and colours are resized to Count().
    void WritePositions(std::vector<glm::vec3>& positions) const;
    void WriteTransitions(std::vector<glm::vec3>& uv2) const;
    void WriteColors(std::vector<engine::Color32>& colors) const;
    // Area-weighted normals of a grid split as MeshPlaneBuilder splits it; false (nothing
    // written) when the vertices are not a grid.
    bool WriteGridNormals(std::vector<glm::vec3>& normals) const;

    // The widest vectors dabs may use (8 or 1 lanes; the CPU may offer fewer). Default 8.
    // Results are the same at every width; tests and benchmarks compare them.
    static void SetMaxVectorLanes(int lanes);
    static int MaxVectorLanes();

private:
    DabParams Params(engine::Color32 paint8, float r2, float radius, float smoothRadius, float now) const;

    int count_ = 0;
    float maxHeight_ = 0;
    float heightOfAlpha_[256] = {};
    float evapTOfAlpha_[256] = {};     // 1 − alpha / 255
    float fractionOfAlpha_[256] = {};  // alpha / 255
    // Per vertex, with room for one vector's worth of lanes past the end.
    std::vector<engine::Color32> colors_;
    std::vector<float> heights_;
    std::vector<float> start_, offset_, duration_;
    std::vector<glm::vec2> planar_;  // x, z

    int gridColumns_ = 0;  // vertices per row when the vertices form a grid, else 0
    int gridRows_ = 0;
    float gridX0_ = 0, gridZ0_ = 0, gridDx_ = 0, gridDz_ = 0;  // nearly uniform spacing
    std::vector<float> columnX_;                               // x of each column, increasing
    std::vector<float> rowZ_;                                  // z of each row, increasing
    std::vector<float> columnDx2_;  // (x − p.x)² of the dab being applied, padded
};
