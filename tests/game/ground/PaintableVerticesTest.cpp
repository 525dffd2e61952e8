/*
 * Tests the vertex data of a single tile directly, in local coordinates and with the time passed
 * in, so no engine or clock is needed. A dab changes each vertex's colour, with the height
 * following from its alpha byte, and records a transition from the height displayed at that
 * moment. Evaporation, a new background and loaded fractions change the same vertices by other
 * routes. Results are checked against worked values, against a plain scan over shuffled vertices
 * and against the mesh's own normals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>

#include "engine/core/Mesh.h"
#include "engine/core/MeshPlaneBuilder.h"
#include "game/ground/MeshDataColor.h"
#include "game/ground/PaintableVertices.h"

namespace {

using engine::Color;
using engine::Color32;

constexpr float kMaxHeight = 6.54f;
const Color kBlack{0, 0, 0, 1};
const Color kErase{0, 0, 0, 0};

// 50 quads over 10 units give 51 x 51 vertices spaced 0.2 apart.
std::vector<glm::vec3> Grid() { return engine::MeshPlaneBuilder::CreatePlane(50, 50, 10, 10)->vertices; }

// A 50 x 50 tile of 10 units on a white background, as a tile's Setup leaves it.
PaintableVertices FreshTile(const std::vector<glm::vec3>& positions = Grid()) {
    PaintableVertices v;
    v.Reset(positions, kMaxHeight);
    v.SetBGColor({1, 1, 1, 1}, 0);
    v.Complete({1, 1, 1, 0}, 0);
    return v;
}

// Vertex index of row i (z = 0.2 i), column j (x = 0.2 j) on the 51 x 51 grid.
int At(int i, int j) { return i * 51 + j; }

// Takes two indices because the shuffled tile keeps the same point at another place. Floats are
// compared as bytes, so even a difference in the sign of zero counts.
bool SameVertex(const PaintableVertices& a, int ka, const PaintableVertices& b, int kb) {
    const glm::vec3 ta = a.Transition(ka), tb = b.Transition(kb);
    const float ha = a.Height(ka), hb = b.Height(kb);
    return a.VertColors()[ka] == b.VertColors()[kb] && std::memcmp(&ta, &tb, sizeof ta) == 0 &&
           std::memcmp(&ha, &hb, sizeof ha) == 0;
}

// The lane limit is static and shared by all tiles. Restoring it in a destructor also works when
// an ASSERT leaves the test early.
struct LanesGuard {
    ~LanesGuard() { PaintableVertices::SetMaxVectorLanes(8); }
};

// The vector kernels and the row skipping must leave every vertex bit for bit as the plain
// scan over all vertices does (a tile with shuffled vertex order is not a grid, so it takes
// the plain scan).
TEST(PaintableVertices, EveryKernelLeavesTheSameVerticesAsThePlainScan) {
    LanesGuard guard;
    const std::vector<glm::vec3> grid = Grid();
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::vector<int> order(grid.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<glm::vec3> shuffled(grid.size());
    for (size_t k = 0; k < grid.size(); ++k) shuffled[k] = grid[order[k]];
    std::vector<int> where(grid.size());
    // The inverse of order: if order[0] is 7, grid vertex 7 is stored at 0 in the shuffled tile
    // and where[7] is 0.
    for (size_t k = 0; k < grid.size(); ++k) where[order[k]] = static_cast<int>(k);

    PaintableVertices plain = FreshTile(shuffled);
    ASSERT_FALSE(plain.IsGrid());
    const int lanes[] = {8, 1};
    PaintableVertices tiles[2] = {FreshTile(), FreshTile()};
    ASSERT_TRUE(tiles[0].IsGrid());

    // The tile covers 0 to 10, so many centres lie outside it and touch it with part of their
    // reach or not at all, which is what row skipping must get right.
    std::uniform_real_distribution<float> pos(-8, 18), radius(0, 3), smooth(0, 20), unit(0, 1);
    float now = 0;
    for (int dab = 0; dab < 1500; ++dab) {
        // Time moves every third dab, by 0.3 and 0.05 in turn. A transition lasts at most 0.25, so
        // some dabs land in the middle of one and others after its end.
        if (dab % 3 == 0) now += (dab % 2) ? 0.05f : 0.3f;
        const glm::vec3 p(pos(rng), unit(rng), pos(rng));
        const float r = radius(rng);
        // In half of the dabs the two radii differ, so a kernel that mixed them up would give
        // other vertices.
        const float rLocal = r * (dab % 4 == 0 ? 0.7f : dab % 4 == 1 ? 1.3f : 1.0f);
        // Every 50th dab has no band at all, an edge case for code that blends across its width.
        const float s = dab % 50 == 0 ? 0.0f : smooth(rng);
        const float alpha = dab % 5 == 0 ? unit(rng) : (dab % 2 ? 1.0f : 0.0f);
        const Color c{unit(rng), unit(rng), unit(rng), alpha};
        plain.ApplyPaintLocal(p, rLocal, r, c, s, now);
        for (int t = 0; t < 2; ++t) {
            // Set again before each call, since both tiles read the same static limit.
            PaintableVertices::SetMaxVectorLanes(lanes[t]);
            tiles[t].ApplyPaintLocal(p, rLocal, r, c, s, now);
        }
    }
    for (int t = 0; t < 2; ++t) {
        int differing = 0;
        for (int k = 0; k < plain.Count(); ++k) differing += !SameVertex(tiles[t], k, plain, where[k]);
        EXPECT_EQ(differing, 0) << "kernel of at most " << lanes[t] << " lanes";
    }
    EXPECT_FALSE(plain.IsEmpty());
}

TEST(PaintableVertices, ADabTakesThePaintInsideTheRadiusAndBlendsAcrossTheBand) {
    PaintableVertices v = FreshTile();
    v.ApplyPaintLocal({0, 0, 0}, 1, 1, kBlack, 16, 0);
    // The numbers fit a share of 1 - d / 16 at d units beyond the radius. For d = 9 it is 0.4375:
    // alpha is 0.4375 * 255 = 111 after cutting, and the colour goes from white towards black by
    // the share squared, 255 * (1 - 0.191) = 206. The height comes from the stored byte, 111 /
    // 255, not from the exact share.
    const struct {
        int vertex;
        Color32 color;
        float height;
    } cases[] = {
        {At(0, 0), {0, 0, 0, 255}, kMaxHeight},                        // the centre
        {At(0, 45), {191, 191, 191, 127}, 127 / 255.0f * kMaxHeight},  // 8 into the band: halfway
        {At(0, 50), {206, 206, 206, 111}, 111 / 255.0f * kMaxHeight},  // 9 into the band
    };
    for (const auto& c : cases) {
        EXPECT_EQ(v.VertColors()[c.vertex], c.color) << "vertex " << c.vertex;
        EXPECT_FLOAT_EQ(v.Height(c.vertex), c.height) << "vertex " << c.vertex;
    }
    // A narrower band stops short of x = 6: that vertex keeps the background, flat, untouched.
    PaintableVertices narrow = FreshTile();
    narrow.ApplyPaintLocal({0, 0, 0}, 1, 1, kBlack, 4, 0);
    EXPECT_EQ(narrow.VertColors()[At(0, 30)], (Color32{255, 255, 255, 0}));
    EXPECT_EQ(narrow.Height(At(0, 30)), 0);
    EXPECT_EQ(narrow.Transition(At(0, 30)), glm::vec3(0));
    EXPECT_GT(narrow.VertColors()[At(0, 24)].a, 0);  // 3.8 from the centre, inside the band
}

TEST(PaintableVertices, ErasingLowersTheBrushToTheGroundInTheBackgroundColourAndThinsTheBand) {
    PaintableVertices v = FreshTile();
    v.ApplyPaintLocal({5, 0, 5}, 3, 3, kBlack, 16, 0);
    const uint8_t bandBefore = v.VertColors()[At(25, 45)].a;  // 4 units beyond the radius
    v.ApplyPaintLocal({5, 0, 5}, 3, 3, kErase, 16, 1);
    // These vertices lie 0, 2 and about 1.4 units from the centre, all within the radius of 3,
    // where erasing is complete.
    for (int k : {At(25, 25), At(25, 35), At(30, 20)}) {
        EXPECT_EQ(v.VertColors()[k], (Color32{255, 255, 255, 0})) << "vertex " << k;
        EXPECT_EQ(v.Height(k), 0) << "vertex " << k;
    }
    const uint8_t bandAfter = v.VertColors()[At(25, 45)].a;
    // In the band the erase counts only by its share, so some paint must remain.
    EXPECT_GT(bandAfter, 0);
    EXPECT_LT(bandAfter, bandBefore);
}

TEST(PaintableVertices, TransitionsLastAQuarterOfTheDistanceUpToAQuarterSecondAndNoneAtTheCentre) {
    PaintableVertices v = FreshTile();
    v.ApplyPaintLocal({0, 0, 0}, 1, 1, kBlack, 16, 2);
    // A transition holds its start time, the displayed height minus the new one, and its duration.
    // Rising from 0 to the full height gives -kMaxHeight; at the centre the duration is 0.
    EXPECT_EQ(v.Transition(At(0, 0)), glm::vec3(2, -kMaxHeight, 0));
    // 0.8 / 4 = 0.2 stays below the cap, while 2 / 4 = 0.5 is cut to 0.25.
    EXPECT_FLOAT_EQ(v.Transition(At(0, 4)).z, 0.2f);    // 0.8 from the centre
    EXPECT_FLOAT_EQ(v.Transition(At(0, 10)).z, 0.25f);  // 2 from it: capped
}

TEST(PaintableVertices, AVertexWhoseHeightStaysKeepsItsTransitionEvenWhenItsColourChanges) {
    PaintableVertices v = FreshTile();
    v.ApplyPaintLocal({5, 0, 5}, 2, 2, kBlack, 1, 0);
    const glm::vec3 before = v.Transition(At(25, 25));
    // Alpha stays at 255, so the height does too. A transition recorded anew would start at 3, not
    // 0, and make the land move again for a mere change of colour.
    v.ApplyPaintLocal({5, 0, 5}, 2, 2, {1, 0, 0, 1}, 1, 3);
    EXPECT_EQ(v.VertColors()[At(25, 25)], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(v.Transition(At(25, 25)), before);
}

TEST(PaintableVertices, ARepaintDuringATransitionStartsFromTheHeightThenDisplayed) {
    PaintableVertices v = FreshTile();
    const int k = At(0, 5);  // 1 unit from the dabs' centre: a 0.25 s transition
    v.ApplyPaintLocal({0, 0, 0}, 1.5f, 1.5f, kBlack, 1, 0);
    EXPECT_NEAR(v.Transition(k).y, -kMaxHeight, 1e-6);
    // 0.1 s in, 40 % of the rise is shown: the erase starts from 0.4 x maxHeight.
    v.ApplyPaintLocal({0, 0, 0}, 1.5f, 1.5f, kErase, 1, 0.1f);
    EXPECT_NEAR(v.Transition(k).x, 0.1f, 1e-7);
    // Positive, because the displayed height is now above the new height of 0.
    EXPECT_NEAR(v.Transition(k).y, 0.4f * kMaxHeight, 1e-5);
    EXPECT_EQ(v.Height(k), 0);
    // Once the transition is over the displayed height is the stored one.
    v.ApplyPaintLocal({0, 0, 0}, 1.5f, 1.5f, kBlack, 1, 1.0f);
    // The erase ran from 0.1 to 0.35, so at 1.0 the land shows 0 and the rise covers the full
    // height again.
    EXPECT_NEAR(v.Transition(k).y, -kMaxHeight, 1e-6);
}

TEST(PaintableVertices, EvaporationLowersByAtLeastOneUnitAPassDownToTheFloor) {
    // A step of 0.2 still takes one unit a pass, so 10 needs 10 passes. 200 goes to 170, 140, 110
    // and then stops at the floor of 100 instead of 80. An alpha at or below the floor does not
    // change.
    const struct {
        uint8_t alpha;
        int floor;
        float step;
        int passes;  // passes that change the vertex
    } cases[] = {{10, 0, 0.2f, 10}, {10, 255, 0.2f, 0}, {200, 100, 30, 4}, {10, 10, 5, 0}};
    for (const auto& c : cases) {
        PaintableVertices v = FreshTile();
        std::vector<uint8_t> alphas(v.Count(), 0);
        alphas[7] = c.alpha;
        ASSERT_TRUE(v.UpdateHeights(MeshDataColor::FromAlphas(alphas).colors));
        // Evaporate returns whether a vertex changed, which ends the loop. The limit of 300
        // exceeds the 255 passes a byte can need, so it stops a loop that would not end.
        int passes = 0;
        while (v.Evaporate(c.step, c.floor) && passes < 300) ++passes;
        EXPECT_EQ(passes, c.passes) << "alpha " << int(c.alpha) << ", floor " << c.floor;
        const uint8_t expected = c.alpha > c.floor ? static_cast<uint8_t>(c.floor) : c.alpha;
        EXPECT_EQ(v.VertColors()[7].a, expected);
        EXPECT_EQ(v.Height(7), v.HeightOf(expected));
        if (c.passes > 0) {
            EXPECT_GT(v.VertColors()[7].r, 0) << "the colour moves towards the background";
        }
        EXPECT_EQ(v.Transition(7), glm::vec3(0)) << "evaporation records no transition";
    }
}

TEST(PaintableVertices, ANewBackgroundReblendsOnlyVerticesAtOrBelowTheFloor) {
    PaintableVertices v = FreshTile();
    std::vector<uint8_t> alphas(v.Count(), 0);
    // Vertex 0 is below the floor of 20, vertex 1 exactly on it and vertex 2 above it; the last
    // must keep its black.
    alphas[1] = 20;
    alphas[2] = 200;
    ASSERT_TRUE(v.UpdateHeights(MeshDataColor::FromAlphas(alphas).colors));
    v.SetBGColor({1, 0, 0, 0.7f}, 20);
    // The background takes the colour but not the alpha of 0.7: bare ground has alpha 0 and
    // therefore height 0.
    EXPECT_EQ(v.bgColor, (Color32{255, 0, 0, 0}));
    EXPECT_EQ(v.VertColors()[0], (Color32{255, 0, 0, 0}));
    EXPECT_EQ(v.VertColors()[1].r, 235);  // black moved 1 - 20/255 of the way to red
    EXPECT_EQ(v.VertColors()[2], (Color32{0, 0, 0, 200}));
}

TEST(PaintableVertices, StoredFractionsGiveBackEveryAlphaExactly) {
    PaintableVertices v = FreshTile();
    std::vector<uint8_t> alphas(v.Count());
    // The cast wraps at 256 and 7 is odd, so every byte value occurs. Each must survive the way to
    // a fraction and back without losing a unit to rounding.
    for (size_t k = 0; k < alphas.size(); ++k) alphas[k] = static_cast<uint8_t>(k * 7);
    ASSERT_TRUE(v.UpdateHeights(MeshDataColor::FromAlphas(alphas).colors));
    for (int k = 0; k < v.Count(); ++k) {
        ASSERT_EQ(v.VertColors()[k], (Color32{0, 0, 0, alphas[k]})) << "vertex " << k;
        ASSERT_EQ(v.Height(k), v.HeightOf(alphas[k])) << "vertex " << k;
    }
    std::vector<float> tooShort(v.Count() - 1, 1.0f);
    EXPECT_FALSE(v.UpdateHeights(tooShort));
    // A list of the wrong length is refused before anything is written; vertex 3 would otherwise
    // hold 255.
    EXPECT_EQ(v.VertColors()[3].a, alphas[3]);
}

TEST(PaintableVertices, GridNormalsMatchTheMeshsOwnRecalculation) {
    auto mesh = engine::MeshPlaneBuilder::CreatePlane(50, 50, 10, 10);
    PaintableVertices v = FreshTile(mesh->vertices);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> f(0, 1);
    std::vector<float> fractions(v.Count());
    for (float& x : fractions) x = f(rng);
    ASSERT_TRUE(v.UpdateHeights(fractions));
    // The heights must be in the mesh before it recalculates, or the reference normals would be
    // those of a flat plane.
    v.WritePositions(mesh->vertices);
    mesh->RecalculateNormals();
    std::vector<glm::vec3> normals;
    ASSERT_TRUE(v.WriteGridNormals(normals));
    float worst = 0;
    for (int k = 0; k < v.Count(); ++k) worst = std::max(worst, glm::length(normals[k] - mesh->normals[k]));
    // A tolerance rather than equal bits, as the two routes may add up and round in different
    // ways.
    EXPECT_LT(worst, 1e-5f);
}

}  // namespace
