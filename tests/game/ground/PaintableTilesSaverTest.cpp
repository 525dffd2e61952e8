/*
 * Checks that painted land survives as a snapshot of one alpha byte per vertex: written to JSON,
 * parsed back, loaded onto a ground and captured from one. The fixture ties a saver to a ground
 * and to a snapshot by pointer, so a test changes the snapshot in place and calls NewLoad to apply
 * it. Loading first resets the ground's tiles, then fills those the snapshot names, and logs data
 * it cannot use. Parsing has its own checks, which report the field and the file path.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ground/GroundTestSupport.h"
#include "game/ground/PaintableTilesColorSerialized.h"
#include "game/ground/PaintableTilesSaver.h"
#include "toolkit/foundation/PoolsManager.h"

namespace {

using engine::Color32;

// One byte for each vertex of a 51 x 51 tile. As 13 is odd, any 256 consecutive entries contain
// every byte value once: with seed 0, entry 19 is 247 and entry 20 wraps to 4. Another seed shifts
// every entry, so swapped tiles would be noticed.
std::vector<uint8_t> Pattern(int seed) {
    std::vector<uint8_t> alphas(2601);
    for (size_t k = 0; k < alphas.size(); ++k) alphas[k] = static_cast<uint8_t>((k * 13 + seed) % 256);
    return alphas;
}

struct SaverFixture : GroundScene {
    PaintableTilesColorSerialized snapshot;
    PaintableTiled* ground = nullptr;
    PaintableTilesSaver* saver = nullptr;

    SaverFixture() {
        // The two lists run in parallel: meshDatas[i] belongs to coords[i], and their lengths must
        // match.
        snapshot.coords = {{0, 0}, {1, 0}};
        snapshot.meshDatas = {MeshDataColor::FromAlphas(Pattern(0)), MeshDataColor::FromAlphas(Pattern(99))};
        ground = MakeGround(10, 5, {0, -6.54f, 0});
        saver = ground->gameObject()->AddComponent<PaintableTilesSaver>();
        saver->tilesInstance = ground;
        // The saver keeps the address, so snapshot must outlive its use and later edits to it take
        // effect at the next NewLoad.
        saver->savedTilesColor = &snapshot;
    }

    // Reads `fields` as the snapshot file snapshots/test.json (its "type" is added when missing).
    std::unique_ptr<engine::Asset> Parse(engine::Json fields, std::vector<std::string>& errors) {
        if (!fields.contains("type")) fields["type"] = "PaintableTilesColorSerialized";
        // The path is a label for error messages here; the content comes from fields.
        return engine.GetAssets().ParseAsset(fields, "snapshots/test.json",
                                             &engine::TypeOf<PaintableTilesColorSerialized>(), errors);
    }
};

TEST_F(SaverFixture, ASnapshotStoresAByteAVertexAndReadsBackEveryAlpha) {
    engine::Json json;
    engine::WriteContext write;
    // Writing through the pointer type produces a reference to an asset, not its fields. The
    // content needs WriteRecord below, with the type added by hand.
    engine::ValueTraits<PaintableTilesColorSerialized*>::Write(&snapshot, json, write);
    ASSERT_TRUE(json.is_null()) << "a snapshot made in code has no path to refer to";

    json = {{"type", "PaintableTilesColorSerialized"}};
    engine::detail::WriteRecord(engine::TypeOf<PaintableTilesColorSerialized>(), &snapshot, json, write);
    ASSERT_TRUE(json["meshDatas"][0]["colors"].is_string());
    // Base64 turns 3 bytes into 4 characters: 2601 / 3 * 4 = 3468, with no padding.
    EXPECT_EQ(json["meshDatas"][0]["colors"].get<std::string>().size(), 3468u);  // 2601 bytes in base64
    EXPECT_EQ(json["coords"][1], engine::Json::array({1, 0}));

    std::vector<std::string> errors;
    auto parsed = Parse(json, errors);
    ASSERT_TRUE(parsed) << (errors.empty() ? "" : errors.front());
    const auto& back = static_cast<const PaintableTilesColorSerialized&>(*parsed);
    EXPECT_EQ(back.coords, snapshot.coords);
    EXPECT_EQ(back.meshDatas[0].Alphas(), Pattern(0));
    EXPECT_EQ(back.meshDatas[1].Alphas(), Pattern(99));
}

TEST_F(SaverFixture, LoadingTwiceEqualsLoadingOnceAndResetsTilesTheSnapshotDoesNotName) {
    // Lies in tile (3, 3), which the snapshot does not name, so loading has to reset it without
    // filling it again.
    ground->ApplyPaint({35, 0, 35}, 1, {0, 0, 0, 1});
    Paintable* other = ground->FindTile({3, 3});
    saver->NewLoad();
    EXPECT_EQ(ground->FindTile({3, 3}), other) << "kept, not destroyed";
    EXPECT_TRUE(other->IsEmpty());

    Paintable* loaded = ground->FindTile({0, 0});
    ASSERT_NE(loaded, nullptr);
    const std::vector<uint8_t> alphas = Pattern(0);
    for (int k = 0; k < loaded->TotalVertexCount(); ++k) {
        ASSERT_EQ(loaded->VertColors()[k], (Color32{0, 0, 0, alphas[k]})) << "vertex " << k;
        // Exact equality needs the same order of operations as the loader: divide by 255 first,
        // then multiply by the height. The zero transition below means loaded land appears at once
        // instead of rising.
        ASSERT_EQ(loaded->Vertices().Height(k), alphas[k] / 255.0f * 6.54f) << "vertex " << k;
        ASSERT_EQ(loaded->Vertices().Transition(k), glm::vec3(0)) << "vertex " << k;
    }
    // A copy, because the next dab and load change the tile's own colours.
    const std::vector<Color32> once(loaded->VertColors().begin(), loaded->VertColors().end());

    // Red paint alters colours as well as heights, so the second load must overwrite both.
    ground->ApplyPaint({5, 0, 5}, 3, {1, 0, 0, 1});
    saver->NewLoad();
    EXPECT_EQ(ground->FindTile({0, 0}), loaded);
    EXPECT_TRUE(std::equal(once.begin(), once.end(), loaded->VertColors().begin()));
    for (int k = 0; k < loaded->TotalVertexCount(); ++k)
        ASSERT_EQ(loaded->Vertices().Height(k), alphas[k] / 255.0f * 6.54f) << "vertex " << k;
    EXPECT_EQ(loaded->TileMesh()->bounds.center, ground->baseMesh->bounds.center);
}

// Pre-drawn land must be solid ground from the start: the collider takes the loaded heights.
TEST_F(SaverFixture, LoadedLandIsSolidForDownwardRays) {
    std::vector<uint8_t> hill(2601, 0);
    // A single raised vertex at local (5, 5), right under the ray. On a ground at -6.54 its tip is
    // at 0, while a collider left flat would be hit at -6.54.
    hill[25 * 51 + 25] = 255;
    snapshot.meshDatas[0] = MeshDataColor::FromAlphas(hill);
    saver->NewLoad();
    engine.Tick();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine.Get<engine::PhysicsWorld>().Raycast({5, 20, 5}, {0, -1, 0}, 50,
                                                           engine::Layers::GetMask({"Pathfinding"}), hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-4);
}

TEST_F(SaverFixture, BadSnapshotDataIsReportedWithTheFieldAndReason) {
    // Each row breaks one rule. The last one also has too few meshDatas, but the coordinate error
    // must come first, as the test reads errors.front().
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"coords": [[0, 0]], "meshDatas": [{"colors": "AAA*"}]})",
         "meshDatas[0].colors: not valid base64"},
        {R"({"coords": [[0, 0]], "meshDatas": [{"colors": [0, 1.5]}]})", "entry 1 is not a fraction"},
        {R"({"coords": [[0, 0]], "meshDatas": [{"shades": "AAAA"}]})", "expected {\"colors\""},
        {R"({"coords": [[0, 0]], "meshDatas": []})", "has 0 entries for 1 coords"},
        {R"({"coords": [[0.5, 0]], "meshDatas": []})", "whole number"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        auto parsed = Parse(engine::Json::parse(c.json), errors);
        EXPECT_FALSE(parsed) << c.json;
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find("snapshots/test.json"), std::string::npos) << errors.front();
    }
    std::vector<std::string> errors;
    auto fractions = Parse(
        engine::Json::parse(R"({"coords": [[2, -1]], "meshDatas": [{"colors": [0, 0.5, 1]}]})"), errors);
    // Three values are accepted although no grid is that small: the length is compared with the
    // tile at loading, not at parsing. 0.5 * 255 = 127.5 is cut to 127.
    ASSERT_TRUE(fractions);
    EXPECT_EQ(static_cast<const PaintableTilesColorSerialized&>(*fractions).meshDatas[0].Alphas(),
              (std::vector<uint8_t>{0, 127, 255}));
}

TEST_F(SaverFixture, ATileListShorterThanTheGridIsLoggedAndLeavesTheTileAtTheBackground) {
    snapshot.meshDatas[0].colors.resize(10);
    engine::LogCapture log;
    saver->NewLoad();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "gives 10 values for 2601 vertices"), 1);
    // The tile is still created, and its neighbour loads normally: one bad list does not stop the
    // rest.
    EXPECT_TRUE(ground->FindTile({0, 0})->IsEmpty());
    EXPECT_FALSE(ground->FindTile({1, 0})->IsEmpty());

    saver->savedTilesColor = nullptr;
    saver->NewLoad();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no savedTilesColor"), 1);
    EXPECT_TRUE(ground->FindTile({1, 0})->IsEmpty()) << "the ground is still reset";
}

TEST_F(SaverFixture, ACapturedGroundLoadsBackOntoAnotherGroundVertexForVertex) {
    ground->ApplyPaint({5, 0, 5}, 2, {0, 0, 0, 1});
    ground->ApplyPaint({-12, 0, 14}, 1, {0, 0, 0, 1});
    // Erasing inside the painted spot leaves partly lowered vertices, so the capture holds more
    // than plain full dabs.
    ground->ApplyPaint({-12, 0, 14}, 0.5f, {0, 0, 0, 0});
    // Assigned into the object the saver already points to, so only the target ground has to be
    // switched below.
    snapshot = PaintableTilesSaver::Capture(*ground);
    size_t painted = 0;
    for (const auto& [c, tile] : *ground->tiles) painted += !tile->IsEmpty();
    EXPECT_EQ(snapshot.coords.size(), painted) << "empty tiles are left out";
    PaintableTiled* copy = MakeGround();
    saver->tilesInstance = copy;
    saver->NewLoad();
    for (const glm::ivec2& c : snapshot.coords) {
        Paintable* from = ground->FindTile(c);
        Paintable* to = copy->FindTile(c);
        ASSERT_NE(to, nullptr);
        // Only alpha is compared, because a snapshot does not store colours.
        for (int k = 0; k < from->TotalVertexCount(); ++k)
            ASSERT_EQ(to->VertColors()[k].a, from->VertColors()[k].a)
                << "tile " << c.x << ", " << c.y << " vertex " << k;
    }
}

}  // namespace
