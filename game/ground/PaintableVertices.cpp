/*
 * Keeps the paint of one tile's vertices in parallel arrays (colour, height and height transition)
 * and changes it through dabs, evaporation, background changes and snapshot data. Reset sizes the
 * arrays and finds out whether the vertices form a square, nearly even grid. On a grid, local dabs
 * visit only the rows and columns within reach, and height changes widen one marked rectangle that
 * WriteGridNormals later uses up to renew only the normals affected. Without a grid, dabs test
 * every vertex and WriteGridNormals declines. The other Write methods copy the state out to a
 * mesh's arrays.
 */
#include "game/ground/PaintableVertices.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "game/ground/DabKernel.h"
#include "game/ground/MoveTowards.h"

// As in DabKernel.cpp: no fused multiply-add, so that every path rounds alike.
#pragma GCC optimize("fp-contract=off")

using engine::Color;
using engine::Color32;

namespace {

// Atomic because dabs run on several worker threads, which read it while another thread may set
// it.
std::atomic<int> maxVectorLanes{8};

// Values close to first + i × step (within a quarter step) and strictly increasing.
bool NearlyUniform(const std::vector<float>& v, float& first, float& step) {
    // Needs at least two values, since it divides by size − 1; Reset makes sure of that. With a
    // step of 1, a third value of 2.2 passes and 2.3 fails, being more than 0.25 from 2.
    first = v.front();
    step = (v.back() - v.front()) / static_cast<float>(v.size() - 1);
    if (!(step > 0.0f) || !std::isfinite(step)) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0 && !(v[i] > v[i - 1])) return false;
        if (!(std::fabs(v[i] - (first + step * static_cast<float>(i))) <= 0.25f * step)) return false;
    }
    return true;
}

// With values within a quarter step of uniform, the first index whose value is ≥ lo is at
// least this, and the last whose value is ≤ hi is below the matching end; the exact distance
// test rejects the few extra ones.
int FirstIndexAtLeast(float lo, float first, float step, int count) {
    // For lo = 2, first = 0 and step = 0.5 this gives 4 − 1 = 3, one index early. Clamping happens
    // while the value is still a float, so a far-off dab cannot overflow the conversion to int.
    const float f = std::floor((lo - first) / step) - 1.0f;
    return f <= 0.0f ? 0 : (f >= static_cast<float>(count) ? count : static_cast<int>(f));
}
int EndIndexAtMost(float hi, float first, float step, int count) {
    // The end is exclusive: hi = 3 with first = 0 and step = 0.5 gives 6 + 2 = 8, so index 6,
    // whose value is about 3, is well inside.
    const float f = std::ceil((hi - first) / step) + 2.0f;
    return f <= 0.0f ? 0 : (f >= static_cast<float>(count) ? count : static_cast<int>(f));
}

}  // namespace

void PaintableVertices::SetMaxVectorLanes(int lanes) { maxVectorLanes = lanes; }
int PaintableVertices::MaxVectorLanes() { return maxVectorLanes; }

void PaintableVertices::Reset(const std::vector<glm::vec3>& positions, float maxHeight) {
    count_ = static_cast<int>(positions.size());
    // Entries from count_ on are padding and belong to no vertex, so loops over vertices must stop
    // at count_, not at the arrays' size.
    const size_t padded = positions.size() + DabKernel::kPadding;
    colors_.assign(padded, Color32{});
    heights_.assign(padded, 0.0f);
    start_.assign(padded, 0.0f);
    offset_.assign(padded, 0.0f);
    duration_.assign(padded, 0.0f);
    planar_.resize(positions.size());
    // planar_ stores world-plane coordinates, so its y member is the vertex's z. Dabs move only
    // heights_; planar_ stays fixed until the next Reset.
    for (int k = 0; k < count_; ++k) {
        heights_[k] = positions[k].y;
        planar_[k] = {positions[k].x, positions[k].z};
    }
    maxHeight_ = maxHeight;
    // Lookup tables for the 256 possible alphas. With maxHeight 2, alpha 51 gives height 0.4,
    // evaporation factor 0.8 and fraction 0.2.
    for (int a = 0; a < 256; ++a) {
        heightOfAlpha_[a] = (static_cast<float>(a) / 255.0f) * maxHeight;
        evapTOfAlpha_[a] = 1.0f - static_cast<float>(a) / 255.0f;
        fractionOfAlpha_[a] = static_cast<float>(a) / 255.0f;
    }

    // Cleared first, so that each early return below leaves the vertices treated as no grid,
    // whatever the previous use of the tile was.
    gridColumns_ = gridRows_ = 0;
    columnX_.clear();
    rowZ_.clear();
    // Only a square count can be a grid: 2601 vertices give w = 51, while 2600 also round to 51
    // but fail because 51 × 51 is not 2600.
    const int w = static_cast<int>(std::lround(std::sqrt(static_cast<double>(count_))));
    if (w < 2 || w * w != count_) return;
    // The column and row lists are filled in place (they keep their room from one use of a
    // tile to the next) and emptied again unless the vertices make a grid.
    std::vector<float>& xs = columnX_;
    std::vector<float>& zs = rowZ_;
    xs.resize(w);
    zs.resize(w);
    // Vertices are taken as row by row: the first w give the column x values, and each w-th one
    // gives a row's z.
    for (int j = 0; j < w; ++j) xs[j] = planar_[j].x;
    for (int i = 0; i < w; ++i) zs[i] = planar_[static_cast<size_t>(i) * w].y;
    const bool grid = [&] {
        if (!NearlyUniform(xs, gridX0_, gridDx_) || !NearlyUniform(zs, gridZ0_, gridDz_)) return false;
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < w; ++j) {
                // The match must be exact, because ApplyPaintLocal works out the squared x
                // distance once per column and the z distance once per row, and uses them for all
                // vertices there.
                const glm::vec2& v = planar_[static_cast<size_t>(i) * w + j];
                if (v.x != xs[j] || v.y != zs[i]) return false;
            }
        return true;
    }();
    if (!grid) {
        xs.clear();
        zs.clear();
        return;
    }
    columnDx2_.assign(static_cast<size_t>(w) + DabKernel::kPadding, 0.0f);
    gridColumns_ = gridRows_ = w;
    MarkAllHeights();
}

// Bounds are half-open, and one rectangle covers all marks: marking rows 0 to 2 and later 40 to 42
// leaves 0 to 42 marked. The surplus costs time but does not change the normals.
void PaintableVertices::MarkHeights(int r0, int r1, int c0, int c1) {
    if (r0 >= r1 || c0 >= c1) return;
    // An empty rectangle is replaced rather than merged, since its leftover zeros would pull the
    // minimum to row and column 0.
    if (changedR0_ >= changedR1_) {
        changedR0_ = r0, changedR1_ = r1, changedC0_ = c0, changedC1_ = c1;
        return;
    }
    changedR0_ = std::min(changedR0_, r0);
    changedR1_ = std::max(changedR1_, r1);
    changedC0_ = std::min(changedC0_, c0);
    changedC1_ = std::max(changedC1_, c1);
}

// The blend follows the alpha already in `color`, so callers set that first: 255 keeps `from`, 0
// gives `to`, and 51 goes 0.8 of the way.
void PaintableVertices::LerpEvap(Color32& color, Color32 from, Color32 to) {
    const float t = 1.0f - static_cast<float>(color.a) / 255.0f;
    color.r = DabKernel::LerpByte(from.r, to.r, t);
    color.g = DabKernel::LerpByte(from.g, to.g, t);
    color.b = DabKernel::LerpByte(from.b, to.b, t);
}

DabParams PaintableVertices::Params(Color32 paint8, float r2, float radius, float smoothRadius,
                                    float now) const {
    DabParams p{paint8,        bgColor,          r2,    radius, smoothRadius, now, maxHeight_, heightOfAlpha_,
                evapTOfAlpha_, fractionOfAlpha_, false, {},     0.0f};
    // At the two extreme alphas the end state is the same for each vertex, so it is worked out
    // once per dab: alpha 0 ends as the background at height 0, alpha 255 as the paint's own
    // colour at full height.
    if (paint8.a == 0 || paint8.a == 255) {
        p.hasSettled = true;
        p.settled = paint8;
        LerpEvap(p.settled, paint8, bgColor);
        p.settledHeight = heightOfAlpha_[paint8.a];
    }
    return p;
}

void PaintableVertices::ApplyColorToVertex(int vIdx, Color32 color, float distance, float now) {
    const DabTarget target{colors_.data(), heights_.data(), start_.data(), offset_.data(), duration_.data()};
    DabKernel::ApplyColor(target, Params(color, 0, 0, 0, now), vIdx, color, distance);
    // Turns the index into a one-vertex rectangle: with 51 columns, vertex 105 is row 2, column 3.
    if (IsGrid())
        MarkHeights(vIdx / gridColumns_, vIdx / gridColumns_ + 1, vIdx % gridColumns_,
                    vIdx % gridColumns_ + 1);
}

void PaintableVertices::ApplyPaintLocal(const glm::vec3& p, float rLocal, float radius, const Color& color,
                                        float smoothRadius, float now) {
    const DabTarget target{colors_.data(), heights_.data(), start_.data(), offset_.data(), duration_.data()};
    const DabParams params = Params(engine::ToColor32(color), rLocal * rLocal, radius, smoothRadius, now);
    // Distances here are flat, in x and z only; p.y is not used.
    if (!IsGrid()) {
        for (int k = 0; k < count_; ++k) {
            const float dx = planar_[k].x - p.x, dz = planar_[k].y - p.z;
            const float d2 = dx * dx + dz * dz;
            const float d = std::sqrt(d2);
            DabKernel::Vertex(target, params, k, d2, d, d);
        }
        return;
    }
    // Rows and columns beyond the dab's reach (with a margin far above rounding) hold no
    // vertex that the exact per-vertex test accepts, so they are not visited.
    const float reach = std::max(std::fabs(rLocal), radius + smoothRadius) * 1.0001f + 1e-4f;
    // A NaN reach would pass through the index bounds, and converting NaN to int is undefined;
    // such a dab paints nothing.
    if (!(reach > 0.0f) || !std::isfinite(reach)) return;
    const float reach2 = reach * reach;
    const int w = gridColumns_;
    const int c0 = FirstIndexAtLeast(p.x - reach, gridX0_, gridDx_, w);
    const int c1 = EndIndexAtMost(p.x + reach, gridX0_, gridDx_, w);
    const int r0 = FirstIndexAtLeast(p.z - reach, gridZ0_, gridDz_, gridRows_);
    const int r1 = EndIndexAtMost(p.z + reach, gridZ0_, gridDz_, gridRows_);
    if (c0 >= c1 || r0 >= r1) return;
    // Marks the whole box, including corners the round dab misses, which only means a few more
    // normals to sum again.
    MarkHeights(r0, r1, c0, c1);
    for (int j = c0; j < c1; ++j) {
        const float dx = columnX_[j] - p.x;
        columnDx2_[j] = dx * dx;
    }
    // Chosen once, so a change of the lane limit during the dab cannot mix row functions.
    const DabKernel::RowFunction row = DabKernel::Row(maxVectorLanes);
    for (int i = r0; i < r1; ++i) {
        const float dz = rowZ_[i] - p.z;
        const float dz2 = dz * dz;
        // Narrows the row to the circle's chord: with reach 5 and dz 3, half is 4. The row bounds
        // hold a few extra rows, where rest can be negative and has no square root.
        const float rest = reach2 - dz2;
        if (rest < 0.0f) continue;
        const float half = std::sqrt(rest);
        const int j0 = std::max(c0, FirstIndexAtLeast(p.x - half, gridX0_, gridDx_, w));
        const int j1 = std::min(c1, EndIndexAtMost(p.x + half, gridX0_, gridDx_, w));
        if (j0 < j1) row(target, params, i * w + j0, j1 - j0, columnDx2_.data() + j0, dz2);
    }
}

// Unlike the local dab, this measures in three dimensions, from each vertex's current height
// carried into world space. No bounds are derived from the matrix, so all vertices are tested and
// all heights marked.
void PaintableVertices::ApplyPaintWorld(const glm::mat4& localToWorld, const glm::vec3& position,
                                        float radius, const Color& color, float smoothRadius, float now) {
    const DabTarget target{colors_.data(), heights_.data(), start_.data(), offset_.data(), duration_.data()};
    const DabParams params = Params(engine::ToColor32(color), radius * radius, radius, smoothRadius, now);
    MarkAllHeights();
    for (int k = 0; k < count_; ++k) {
        const glm::vec3 local(planar_[k].x, heights_[k], planar_[k].y);
        const glm::vec3 delta = glm::vec3(localToWorld * glm::vec4(local, 1.0f)) - position;
        const float d2 = glm::dot(delta, delta);
        DabKernel::Vertex(target, params, k, d2, std::sqrt(d2), d2);
    }
}

// Vertices already at the target alpha are skipped and keep their colour and any running
// transition.
void PaintableVertices::Complete(const Color& c, float now) {
    const float targetAlpha = c.a * 255.0f;
    const Color32 c8 = engine::ToColor32(c);
    for (int v = 0; v < count_; ++v)
        if (static_cast<float>(colors_[v].a) != targetAlpha) ApplyColorToVertex(v, c8, 1.0f, now);
}

void PaintableVertices::RiseFromBottom(float now, float duration) {
    for (int v = 0; v < count_; ++v) {
        // The offset cancels the height, so a vertex at 1.5 starts with −1.5, at water level.
        // heights_ itself is unchanged, so nothing is marked for new normals.
        if (!(heights_[v] > 0.0f)) continue;
        start_[v] = now;
        offset_[v] = -heights_[v];
        duration_[v] = duration;
    }
}

void PaintableVertices::SetBGColor(const Color& color, int evaporationMin) {
    bgColor = engine::ToColor32(color);
    // Background alpha is forced to 0, so only its red, green and blue count. Vertices at or below
    // the minimum are then tinted by their own alpha, those at 0 completely.
    bgColor.a = 0;
    for (int v = 0; v < count_; ++v)
        if (colors_[v].a <= evaporationMin) LerpEvap(colors_[v], colors_[v], bgColor);
}

bool PaintableVertices::Evaporate(float step, int evaporationMin) {
    int first = count_, last = -1;
    const float floor = static_cast<float>(evaporationMin);
    for (int v = 0; v < count_; ++v) {
        const Color32 old = colors_[v];
        if (old.a <= evaporationMin) continue;
        Color32 c = old;
        // The cast drops the fraction, so alpha 10 with step 2.5 becomes 7, and even a step of 0.5
        // takes off a whole unit. The new alpha must be in place before LerpEvap reads it.
        c.a = static_cast<uint8_t>(static_cast<int>(MoveTowards(static_cast<float>(old.a), floor, step)));
        LerpEvap(c, old, bgColor);
        colors_[v] = c;
        heights_[v] = heightOfAlpha_[c.a];
        first = std::min(first, v);
        last = v;
    }
    if (last < 0) return false;
    // Only the lowest and highest changed index are known, so full rows are marked: with 51
    // columns, 60 to 160 means rows 1 to 3.
    if (IsGrid()) MarkHeights(first / gridColumns_, last / gridColumns_ + 1, 0, gridColumns_);
    return true;
}

bool PaintableVertices::UpdateHeights(const std::vector<float>& fractions) {
    // Too little data is refused before anything is written, so the tile keeps its paint; surplus
    // fractions are ignored.
    if (fractions.size() < static_cast<size_t>(count_)) return false;
    for (int j = 0; j < count_; ++j) {
        // Snapshots hold fractions in [0, 1] (checked when they load); clamping keeps the
        // conversion defined for anything else.
        const float f = fractions[j] >= 0.0f ? std::min(fractions[j], 1.0f) : 0.0f;
        // Alpha is cut to a byte but the height keeps the full fraction: 0.5 gives alpha 127 and
        // exactly half of maxHeight_. Transitions are left as they are.
        colors_[j] = Color32{0, 0, 0, static_cast<uint8_t>(static_cast<int>(f * 255.0f))};
        heights_[j] = f * maxHeight_;
    }
    MarkAllHeights();
    return true;
}

bool PaintableVertices::IsEmpty() const {
    for (int v = 0; v < count_; ++v)
        if (colors_[v].a != 0) return false;
    return true;
}

void PaintableVertices::WritePositions(std::vector<glm::vec3>& positions) const {
    const int n = std::min(count_, static_cast<int>(positions.size()));
    for (int k = 0; k < n; ++k) positions[k].y = heights_[k];
}

void PaintableVertices::WriteTransitions(std::vector<glm::vec3>& uv2) const {
    uv2.resize(count_);
    for (int k = 0; k < count_; ++k) uv2[k] = {start_[k], offset_[k], duration_[k]};
}

void PaintableVertices::WriteColors(std::vector<Color32>& colors) const {
    // Stops at count_, leaving the padding out of the mesh.
    colors.assign(colors_.begin(), colors_.begin() + count_);
}

bool PaintableVertices::WriteGridNormals(std::vector<glm::vec3>& normals) {
    if (!IsGrid()) return false;
    const int w = gridColumns_, rows = gridRows_;
    // Pass the same array each time: normals outside the marked rectangle are kept from the last
    // call. An array of another size is started afresh, with everything marked.
    if (normals.size() != static_cast<size_t>(count_)) {
        normals.assign(count_, glm::vec3(0.0f));
        MarkAllHeights();
    }
    if (changedR0_ >= changedR1_) return true;
    // A vertex's normal sums the quads around it, so the normals that change are those of
    // the changed vertices and their neighbours: rows vr0..vr1 − 1, columns vc0..vc1 − 1.
    // They are summed from every quad that touches them, in the order a whole pass takes,
    // so the result is the same to the bit.
    const int vr0 = std::max(0, changedR0_ - 1), vr1 = std::min(rows, changedR1_ + 1);
    const int vc0 = std::max(0, changedC0_ - 1), vc1 = std::min(w, changedC1_ + 1);
    // The marks are used up here, so a further call returns early until heights change again.
    changedR0_ = changedR1_ = changedC0_ = changedC1_ = 0;
    for (int i = vr0; i < vr1; ++i)
        std::fill(normals.begin() + i * w + vc0, normals.begin() + i * w + vc1, glm::vec3(0.0f));
    auto at = [&](int k) { return glm::vec3(planar_[k].x, heights_[k], planar_[k].y); };
    // Quads on the rim also touch vertices outside the rectangle, whose finished normals must not
    // be added to again.
    auto add = [&](int row, int column, const glm::vec3& n) {
        if (row >= vr0 && row < vr1 && column >= vc0 && column < vc1) normals[row * w + column] += n;
    };
    // Each quad v: triangles (v, v+w, v+1) and (v+1, v+w, v+w+1), weighted by area as
    // Mesh::RecalculateNormals weighs them.
    for (int i = std::max(0, vr0 - 1); i < std::min(rows - 1, vr1); ++i)
        for (int j = std::max(0, vc0 - 1); j < std::min(w - 1, vc1); ++j) {
            // On flat ground both cross products point up, and their length is twice the
            // triangle's area. Vertices v + 1 and v + w belong to both triangles, so they receive
            // n1 + n2.
            const int v = i * w + j;
            const glm::vec3 a = at(v), b = at(v + w), c = at(v + 1), d = at(v + w + 1);
            const glm::vec3 n1 = glm::cross(b - a, c - a);
            const glm::vec3 n2 = glm::cross(b - c, d - c);
            add(i, j, n1);
            add(i + 1, j, n1 + n2);
            add(i, j + 1, n1 + n2);
            add(i + 1, j + 1, n2);
        }
    for (int i = vr0; i < vr1; ++i)
        for (int j = vc0; j < vc1; ++j) {
            // A sum too short to normalise becomes straight up instead of dividing by nearly zero.
            glm::vec3& n = normals[i * w + j];
            const float len = glm::length(n);
            n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
        }
    return true;
}
