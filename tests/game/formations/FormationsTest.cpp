/*
 * Checks the sources of formation positions, which turn an index into a local position. The line
 * and the spiral compute it from the index and report a maximum count of -1, while the Poisson and
 * cached sources hold a list and report its size. A cache extends its list from another source,
 * the force count refills such a cache to a set size, and the display turns a bounded source into
 * coloured markers. Random scatters are checked by running two generators from the same seed. The
 * last test loads authored templates and checks the references between their components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Assets.h"
#include "game/formations/CachedPositionsDef.h"
#include "game/formations/PoissonDisk.h"
#include "game/formations/PositionsDisplay.h"
#include "game/formations/PositionsForceCount.h"
#include "game/formations/PositionsLineBehind.h"
#include "game/formations/PositionsPoisson.h"
#include "game/formations/PositionsSpiral.h"
#include "toolkit/foundation/Random.h"

namespace {

// Absolute tolerance for computed coordinates; values that are merely stored or must be reproduced
// are compared exactly.
constexpr float kEps = 1e-5f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// The suites below alias this fixture. Each test gets its own engine and a log capture opened
// before its first object, so log counts cover the whole test.
struct FormationFixture : ::testing::Test {
    engine::Engine engine;
    engine::LogCapture log;

    template <class T>
    T* Make() {
        // Every call creates a separate object, so two components made this way do not share a
        // transform.
        return engine.CreateGameObject("Formation")->AddComponent<T>();
    }
};

struct LineCase {
    int xCount;
    float spacing;
    std::vector<glm::vec2> expected;  // (x, y) of indices 0, 1, ...
};

using LineBehindTest = FormationFixture;

// The row is index / xCount and steps back along y. An odd row starts at x 0 and goes left before
// right; an even row has no middle place and starts half a spacing to the right. With xCount 4 and
// spacing 2, indices 0 to 3 give x 1, -1, 3, -3, and index 4 opens the next row at (1, -2).
TEST_F(LineBehindTest, FillsEachRowFromTheCentreOutwardsAndStepsRowsBack) {
    const std::vector<LineCase> cases = {
        {1, 2, {{0, 0}, {0, -2}, {0, -4}}},
        {2, 1, {{0.5f, 0}, {-0.5f, 0}, {0.5f, -1}, {-0.5f, -1}, {0.5f, -2}, {-0.5f, -2}}},
        {3, 1, {{0, 0}, {-1, 0}, {1, 0}, {0, -1}}},
        {4, 2, {{1, 0}, {-1, 0}, {3, 0}, {-3, 0}, {1, -2}}},
        {5, 1, {{0, 0}, {-1, 0}, {1, 0}, {-2, 0}, {2, 0}, {0, -1}, {-1, -1}}},
    };
    auto* line = Make<PositionsLineBehind>();
    // -1 stands for no upper limit, since any further index just lands in a later row.
    EXPECT_EQ(line->GetMaxCount(), -1);
    for (const LineCase& c : cases) {
        line->xCount = c.xCount;
        line->spacing = c.spacing;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const glm::vec3 p = line->GetLocalPositionIndex(int(i));
            EXPECT_NEAR(p.x, c.expected[i].x, kEps) << "xCount " << c.xCount << " index " << i;
            EXPECT_NEAR(p.y, c.expected[i].y, kEps) << "xCount " << c.xCount << " index " << i;
            EXPECT_EQ(p.z, 0.0f);
        }
    }
}

TEST_F(LineBehindTest, RowCountBelowOneIsUsedAsOneWithAWarning) {
    auto* line = Make<PositionsLineBehind>();
    line->spacing = 1;
    line->xCount = 0;
    ExpectNear(line->GetLocalPositionIndex(2), {0, -2, 0}, "xCount 0");
    // A second call with the same bad value must not warn again: the count below stays at 1 over
    // both calls.
    line->GetLocalPositionIndex(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "xCount 0 is below 1"), 1);
}

using SpiralTest = FormationFixture;

TEST_F(SpiralTest, DefaultsTurnAndMoveOutPerIndex) {
    auto* spiral = Make<PositionsSpiral>();
    ExpectNear(spiral->GetLocalPositionIndex(0), {1, 0, 0}, "index 0");
    // The radius starts at 1 and grows by 0.5 per index, and the angle grows by 0.099 of a turn.
    // Index 10 therefore lies at radius 1 + 10 * 0.5 = 6, at 0.99 of a turn.
    const float angle10 = 6.2831855f * 0.99f;
    ExpectNear(spiral->GetLocalPositionIndex(10), {6 * std::cos(angle10), 0, 6 * std::sin(angle10)},
               "index 10");
    const float angle1 = 6.2831855f * 0.099f;
    ExpectNear(spiral->GetLocalPositionIndex(1), {1.5f * std::cos(angle1), 0, 1.5f * std::sin(angle1)},
               "index 1");
    EXPECT_EQ(spiral->GetMaxCount(), -1);
}

TEST(PoissonDiskTest, ScatterStaysInsideTheRadiusAndKeepsItsSpacing) {
    Tessel::Random random(42);
    const float radius = 10, spacing = 2;
    const std::vector<glm::vec2> points = PoissonDisk::ComputePositionsInRadius(radius, random, spacing, 3);
    ASSERT_GT(points.size(), 10u);
    EXPECT_EQ(points[0], glm::vec2(0.0f));
    for (size_t a = 0; a < points.size(); ++a) {
        EXPECT_LE(glm::length(points[a]), radius) << a;
        for (size_t b = a + 1; b < points.size(); ++b)
            EXPECT_GE(glm::distance(points[a], points[b]), spacing) << a << " and " << b;
    }
    // The first generator has moved on, so a new one with the same seed is needed to show that a
    // seed reproduces the scatter point for point.
    Tessel::Random same(42);
    EXPECT_EQ(PoissonDisk::ComputePositionsInRadius(radius, same, spacing, 3), points);
}

TEST(PoissonDiskTest, DegenerateInputsGiveTheOriginAlone) {
    engine::LogCapture log;
    struct Case {
        float radiusMax, spacing;
        int attempts;
        bool logged;
    };
    const Case cases[] = {
        {1.5f, 2, 3, false},  // radius below the spacing
        {10, 2, 0, false},    // no attempts
        {10, 0, 3, true},     // no spacing: would never end
        {10, -1, 3, true},
    };
    for (const Case& c : cases) {
        // Cleared per row, so that each row counts its own errors only.
        log.Clear();
        Tessel::Random random(7);
        const auto points = PoissonDisk::ComputePositionsInRadius(c.radiusMax, random, c.spacing, c.attempts);
        EXPECT_EQ(points, std::vector<glm::vec2>{glm::vec2(0.0f)}) << c.radiusMax << " " << c.spacing;
        // Inputs that merely leave no room or no tries are quiet; only a spacing of zero or less
        // is reported as an error.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "PoissonDisk"), c.logged ? 1 : 0);
    }
}

TEST(PoissonDiskTest, NewPositionIsJustBeyondTheRadiusOrNotFoundWhenCrowded) {
    Tessel::Random random(3);
    const std::vector<glm::vec2> alone{{0, 0}};
    const auto [found, p] = PoissonDisk::ComputeNewPosition(alone, {0, 0}, 2, 4, random);
    EXPECT_EQ(found, PoissonDisk::Result::Success);
    // The candidate lies 0.001 beyond the radius of 2. The tolerance is ten times smaller than
    // that margin, so a point exactly on the radius would fail.
    EXPECT_NEAR(glm::length(p), 2.001f, 1e-4f);

    // Neighbours all around at the radius's distance reject every candidate.
    std::vector<glm::vec2> crowded{{0, 0}};
    // Twelve neighbours stand 30 degrees apart, so a candidate is at most 15 degrees from one of
    // them. That is a distance of about 4 * sin(7.5 degrees) = 0.52, far below the required 2,
    // whatever the random angle.
    for (int k = 0; k < 12; ++k) {
        const float a = 6.2831855f * k / 12;
        crowded.emplace_back(2 * std::cos(a), 2 * std::sin(a));
    }
    const auto [none, q] = PoissonDisk::ComputeNewPosition(crowded, {0, 0}, 2, 8, random);
    EXPECT_EQ(none, PoissonDisk::Result::NotFound);
    // The origin returned here is only a filler and could equally be a real position, so the
    // result value has to be checked first.
    EXPECT_EQ(q, glm::vec2(0.0f));
}

using PoissonTest = FormationFixture;

TEST_F(PoissonTest, RecomputeStoresTheScatterOnTheGroundPlane) {
    auto* poisson = Make<PositionsPoisson>();
    poisson->random = Tessel::Random(11);
    poisson->maxRadius = 6;
    poisson->spaceBetweenPositions = 2;
    poisson->RecomputePositions();
    Tessel::Random same(11);
    // The 3 has to match the number of attempts the component uses when left at its default, as
    // here. Another number could draw differently and give another scatter from the same seed.
    const auto points = PoissonDisk::ComputePositionsInRadius(6, same, 2, 3);
    ASSERT_EQ(poisson->GetMaxCount(), int(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(poisson->GetLocalPositionIndex(int(i)), glm::vec3(points[i].x, 0, points[i].y));
}

TEST_F(PoissonTest, IndexOutsideTheListIsLoggedAndGivesTheOrigin) {
    auto* poisson = Make<PositionsPoisson>();
    // With one stored position only index 0 is valid, so 1 and -1 probe both sides of the range.
    poisson->positions = {{1, 0, 2}};
    EXPECT_EQ(poisson->GetLocalPositionIndex(1), glm::vec3(0.0f));
    EXPECT_EQ(poisson->GetLocalPositionIndex(-1), glm::vec3(0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "outside the 1 stored positions"), 2);
}

using CachedTest = FormationFixture;

TEST_F(CachedTest, GrowsOnDemandFromItsSourceAndKeepsWhatItHas) {
    auto* line = Make<PositionsLineBehind>();
    line->spacing = 1;
    line->xCount = 2;
    auto* cached = Make<CachedPositionsDef>();
    cached->sourcePositions = line;
    // Values the line would not produce, so overwriting any of them would show. Asking for index 5
    // must append entries 3, 4 and 5, each taken from the source at its own index rather than from
    // 0 again.
    cached->positions = {{9, 9, 9}, {8, 8, 8}, {7, 7, 7}};
    ExpectNear(cached->GetLocalPositionIndex(5), {-0.5f, -2, 0}, "index 5");
    ASSERT_EQ(cached->GetMaxCount(), 6);
    EXPECT_EQ(cached->positions[0], glm::vec3(9, 9, 9));  // already cached: kept
    EXPECT_EQ(cached->positions[2], glm::vec3(7, 7, 7));
    ExpectNear(cached->positions[3], {-0.5f, -1, 0}, "index 3");
    ExpectNear(cached->positions[4], {0.5f, -2, 0}, "index 4");
    EXPECT_EQ(cached->GetLocalPositionIndex(1), glm::vec3(8, 8, 8));
}

TEST_F(CachedTest, ResetDropsFromTheStartIndexOnlyWhenInsideTheList) {
    auto* cached = Make<CachedPositionsDef>();
    const std::vector<glm::vec3> three{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    const struct {
        int start;
        // The start index is also the number of entries kept. A start of 3 equals the size and
        // drops nothing, 1 keeps the first entry, and 0 empties the list.
        size_t left;
    } cases[] = {{4, 3}, {3, 3}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        cached->positions = three;
        cached->ResetCache(c.start);
        EXPECT_EQ(cached->positions.size(), c.left) << "start " << c.start;
    }
}

TEST_F(CachedTest, MissingSourceOrNegativeIndexIsLoggedAndGivesTheOrigin) {
    auto* cached = Make<CachedPositionsDef>();
    cached->positions = {{1, 0, 0}};
    EXPECT_EQ(cached->GetLocalPositionIndex(2), glm::vec3(0.0f));
    EXPECT_EQ(cached->GetLocalPositionIndex(-1), glm::vec3(0.0f));
    // Reading from itself would recurse without end, so this must be handled like a missing
    // source.
    cached->sourcePositions = cached;  // its own source
    EXPECT_EQ(cached->GetLocalPositionIndex(2), glm::vec3(0.0f));
    // The failed lookups must not have grown the list with filler positions.
    EXPECT_EQ(cached->GetMaxCount(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "CachedPositionsDef"), 3);
}

TEST_F(CachedTest, ForceCountRefillsTheCacheToExactlyItsCount) {
    auto* spiral = Make<PositionsSpiral>();
    auto* cached = Make<CachedPositionsDef>();
    cached->sourcePositions = spiral;
    // Too many entries, and all wrong: the refill has to shorten the list and also replace the
    // entries it would otherwise keep, because growing alone leaves cached values untouched.
    cached->positions.assign(15, glm::vec3(5));
    auto* force = Make<PositionsForceCount>();
    force->source = cached;
    force->forceCount = 4;
    force->Validate();
    ASSERT_EQ(cached->GetMaxCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cached->positions[size_t(i)], spiral->GetLocalPositionIndex(i));
    // Zero is a real count here and empties the cache.
    force->forceCount = 0;
    force->Validate();
    EXPECT_EQ(cached->GetMaxCount(), 0);
}

TEST_F(FormationFixture, DisplayShadesTheBoundedPositionsFromRedToBlueInWorldSpace) {
    auto* cached = Make<CachedPositionsDef>();
    cached->positions = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    auto* display = cached->gameObject()->AddComponent<PositionsDisplay>();
    display->source = cached;
    display->transform()->SetPosition({10, 0, 0});
    // A quarter turn about y carries local (1, 0, 0) to (0, 0, -1). Adding the object's position
    // (10, 0, 0) gives the first marker at (10, 0, -1).
    display->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const auto markers = display->Markers();
    ASSERT_EQ(markers.size(), 3u);
    ExpectNear(markers[0].position, {10, 0, -1}, "first");
    EXPECT_EQ(markers[0].color, (engine::Color{1, 0, 0, 1}));
    // The shade follows index / (count - 1), so the middle one of three is at 1 / 2, half red and
    // half blue.
    EXPECT_EQ(markers[1].color, (engine::Color{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(markers[2].color, (engine::Color{0, 0, 1, 1}));

    display->source = Make<PositionsSpiral>();  // unbounded: nothing to show
    EXPECT_TRUE(display->Markers().empty());
}

TEST_F(FormationFixture, AuthoredFormationsLoadAndInstantiateWithTheirReferences) {
    engine::GameObject* ring =
        engine.Instantiate(*engine.GetAssets().LoadTemplate("formations/island_ring.json"));
    ASSERT_NE(ring, nullptr);
    auto* cached = ring->GetComponent<CachedPositionsDef>();
    auto* spiral = ring->GetComponentInChildren<PositionsSpiral>(false);
    ASSERT_NE(cached, nullptr);
    ASSERT_NE(spiral, nullptr);
    // The reference must lead to the spiral in this instance's own hierarchy.
    EXPECT_EQ(cached->sourcePositions.Get(), spiral);
    // Fills the cache to the count set in the template, which the display then shows in full.
    ring->GetComponent<PositionsForceCount>()->Validate();
    EXPECT_EQ(cached->GetMaxCount(), 10);
    EXPECT_EQ(ring->GetComponent<PositionsDisplay>()->Markers().size(), 10u);

    engine::GameObject* release =
        engine.Instantiate(*engine.GetAssets().LoadTemplate("formations/carrier_release.json"));
    ASSERT_NE(release, nullptr);
    auto* line = release->GetComponent<PositionsLineBehind>();
    ASSERT_NE(line, nullptr);
    ExpectNear(line->GetLocalPositionIndex(2), {1.5f, 0, 0}, "third released");
    // Asked last so that it covers the loading of both templates.
    EXPECT_TRUE(engine.GetAssets().Errors().empty());
}

}  // namespace
