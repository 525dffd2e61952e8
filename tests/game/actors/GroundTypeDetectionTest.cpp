/*
 * Classifies the ground under a point by a downward ray and checks the components that act on the
 * result: delayed death, the push up from below the floor and the placing of the water object.
 * Slabs with a known top height stand in for terrain. The detection component refreshes its
 * reading as frames run, and the other components consult that stored reading, so a frame has to
 * pass, or the reading be set by hand, before they are checked.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/AtLowGroundHeight.h"
#include "game/actors/DieInGroundType.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/SnapOnGround.h"
#include "game/core/CoreDefProvider.h"
#include "game/core/PaintableDef.h"

namespace {

using Type = GroundTypeDetection::Type;

// Offers two masks: one for paintable ground alone and one that also counts obstacles. The same
// point can read differently under each.
struct GroundFixture : ::testing::Test {
    engine::Engine engine;
    const uint32_t pathfinding = engine::Layers::GetMask({"Pathfinding"});
    const uint32_t ground = engine::Layers::GetMask({"Pathfinding", "Obstacle"});

    // A 10 × 10 slab whose top is at `top`, centred on (x, z).
    engine::GameObject* Slab(float top, const char* layer = "Pathfinding", float x = 0, float z = 0,
                             float thickness = 1) {
        engine::GameObject* go = engine.CreateGameObject("Slab");
        go->SetActive(false);  // the shape is built from the fields when it is enabled
        go->layer = engine::Layers::NameToLayer(layer);
        // The box is centred on its position, so it is lowered by half its thickness to put the
        // top at the requested height. A top of 5 with thickness 6 gives a centre at 2 and a span
        // from -1 to 5.
        go->transform()->SetPosition({x, top - thickness / 2, z});
        go->AddComponent<engine::BoxCollider>()->size = {10, thickness, 10};
        go->SetActive(true);
        return go;
    }
    // Passes a fresh hit into each query and copies it out on request, so a miss can't show data
    // from an earlier hit.
    Type Below(glm::vec3 p, uint32_t mask, engine::RaycastHit* hitOut = nullptr) {
        engine::RaycastHit hit;
        Type t = GroundTypeDetection::GetGroundTypeBelow(engine, p, hit, mask);
        if (hitOut) *hitOut = hit;
        return t;
    }
};

// The limit of -0.25 itself still counts as solid; -0.26 is water.
TEST_F(GroundFixture, SurfacesAtOrAboveMinusAQuarterAreSolidAndLowerOnesWater) {
    const struct {
        float top;
        Type expected;
    } cases[] = {{0, Type::Solid}, {-0.25f, Type::Solid}, {-0.26f, Type::Water}, {-6.54f, Type::Water}};
    for (const auto& c : cases) {
        engine::GameObject* slab = Slab(c.top);
        engine::RaycastHit hit;
        EXPECT_EQ(Below({0, 0, 0}, pathfinding, &hit), c.expected) << "top " << c.top;
        EXPECT_NEAR(hit.point.y, c.top, 1e-4) << "top " << c.top;
        // Removed at once, because the next slab is lower at the same place and the ray from above
        // would meet this one first.
        engine.DestroyImmediate(slab);
    }
}

TEST_F(GroundFixture, TheRayReachesTwentyAboveAndTenBelowThePointOnTheMaskedLayersOnly) {
    Slab(-0.25f);
    Slab(5, "Obstacle", 20, 0, 6);  // a point inside it reads its top
    Slab(0, "Default", 40, 0);      // not a ground layer
    engine::RaycastHit hit;
    EXPECT_EQ(Below({0, 9.7f, 0}, ground), Type::Solid);
    EXPECT_EQ(Below({0, 10.5f, 0}, ground, &hit), Type::Unknown);  // ground is there, 10.75 below
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(Below({20, 0, 0}, ground, &hit), Type::Solid);
    EXPECT_NEAR(hit.point.y, 5, 1e-4);
    EXPECT_EQ(Below({20, 0, 0}, pathfinding), Type::Unknown);  // the obstacle is not paintable ground
    EXPECT_EQ(Below({40, 0, 0}, ground), Type::Unknown);
}

// The initial Solid keeps dependents from reacting to water or a void before a ray has been cast.
// The slab extends 5 to each side, so at x = 50 there is nothing below.
TEST_F(GroundFixture, TheComponentReadsSolidUntilItsFirstFrameThenWhatLiesBelow) {
    Slab(-3);
    auto* detection = engine.CreateGameObject("Runner")->AddComponent<GroundTypeDetection>();
    EXPECT_EQ(detection->currentType, Type::Solid);
    engine.Tick();
    EXPECT_EQ(detection->maskGround, ground);
    EXPECT_EQ(detection->currentType, Type::Water);
    EXPECT_NEAR(detection->info.point.y, -3, 1e-4);
    detection->transform()->SetPosition({50, 0, 0});
    engine.Tick();
    EXPECT_EQ(detection->currentType, Type::Unknown);
}

// The object starts over empty space, where the reading is Unknown, and that is also the type set
// to kill it. The body is held by a reference that turns empty on destruction, which is how the
// death is noticed.
struct DieFixture : GroundFixture {
    engine::Ref<engine::GameObject> body;
    DieInGroundType* die = nullptr;
    DieFixture() {
        Slab(0, "Pathfinding", 100, 0);  // land far away, to step onto
        engine::GameObject* go = engine.CreateGameObject("Runner");
        body = go;
        auto* detection = go->AddComponent<GroundTypeDetection>();
        die = go->AddComponent<DieInGroundType>();
        die->deathType = Type::Unknown;
        die->groundTypeDetection = detection;
    }
    // Frames of 0.1 s until the object is gone; -1 if it survives `frames`.
    int FrameOfDeath(int frames, int landFrame = -1) {
        for (int f = 1; f <= frames; ++f) {
            // Positioned before the tick so that this frame's reading is taken at the new place.
            // In the land frame it stands on the slab at x = 100, then returns over the void.
            if (body) body->transform()->SetPosition({f == landFrame ? 100.0f : 0.0f, 0, 0});
            engine.Tick(0.1f);
            if (!body) return f;
        }
        return -1;
    }
};

// At frame 3 the stay has lasted 0.2 s, at frame 4 it has lasted 0.3 s. The delay therefore lies
// between these, and counts from the first Unknown reading, not from creation.
TEST_F(DieFixture, DiesInTheFirstFrameMoreThanTheDelayAfterTheStayBegan) {
    // The stay begins in frame 1 (t = 0.1); frame 3 (t = 0.3) is within the delay.
    EXPECT_EQ(FrameOfDeath(10), 4);
}

// Time over the void is not added up across stays: frame 1 counts for nothing once frame 2 has
// read land.
TEST_F(DieFixture, AStayBrokenForOneFrameStartsTheDelayAgain) {
    // On land in frame 2; the new stay begins at t = 0.3 and ends the object at t = 0.6.
    EXPECT_EQ(FrameOfDeath(10, 2), 6);
}

// Destroying a runner skipped its death, so its runners' logic never heard that the
// leader drowned and the level never ended.
TEST_F(DieFixture, ARunnerDiesItsOwnDeathSoItsLogicHearsOfItAndTheBodyStays) {
    // With this component present, the death goes through the runner and the object is not
    // destroyed.
    auto* runner = body->AddComponent<RunnerAlly>();
    int deaths = 0;
    runner->DidDieEvent.Add([&](RunnerAlly* r) {
        EXPECT_EQ(r, runner);
        ++deaths;
    });
    EXPECT_EQ(FrameOfDeath(10), -1) << "the body is left to the runner's own removal";
    EXPECT_EQ(runner->state, RunnerAlly::State::Dead);
    // The runner dies with several of the ten frames still to run over the void, so one event
    // shows that the death is not repeated.
    EXPECT_EQ(deaths, 1);
}

// The floor is 0.2 above the ground point, here -0.8. A body at -1.5 is 0.7 too low and gets an
// upward speed of 2 × 0.7 = 1.4, replacing its fall. At exactly -0.8 or higher the velocity is
// left alone, and x and z are kept throughout.
TEST_F(GroundFixture, SnapOnGroundPushesUpOnlyABodyBelowTheFloorAndIgnoresUnknownGround) {
    Slab(-1);
    engine::GameObject* go = engine.CreateGameObject("Runner");
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->useGravity = false;
    auto* detection = go->AddComponent<GroundTypeDetection>();
    auto* snap = go->AddComponent<SnapOnGround>();
    snap->groundDetection = detection;
    snap->body = rb;
    engine.Tick();  // the detection reads the slab
    const struct {
        float y;
        float vy;  // expected after the correction, from a velocity of (1, -3, 2)
    } cases[] = {{-1.5f, 2 * (-0.8f + 1.5f)}, {-0.8f, -3}, {0, -3}};
    for (const auto& c : cases) {
        go->transform()->SetPosition({0, c.y, 0});
        // The position was set on the transform, so it is handed to the physics world before the
        // component is called. Calling FixedUpdate directly avoids a physics step that could
        // change the velocity under test.
        engine.Get<engine::PhysicsWorld>().SyncTransforms();
        rb->SetVelocity({1, -3, 2});
        snap->FixedUpdate();
        EXPECT_NEAR(rb->velocity().y, c.vy, 1e-4) << "height " << c.y;
        EXPECT_NEAR(rb->velocity().x, 1, 1e-5);
        EXPECT_NEAR(rb->velocity().z, 2, 1e-5);
    }
    // Set by hand, and no tick follows that would overwrite it. The body is far below the slab, so
    // a push would show if Unknown were not excluded.
    detection->currentType = Type::Unknown;
    go->transform()->SetPosition({0, -5, 0});
    engine.Get<engine::PhysicsWorld>().SyncTransforms();
    rb->SetVelocity({0, -3, 0});
    snap->FixedUpdate();
    EXPECT_NEAR(rb->velocity().y, -3, 1e-5);
}

// The depth comes from the paintable definition, reached through the provider on the parent
// object. A maxHeight of 4 moves the object from y = 5 to -4.
TEST(AtLowGroundHeight, PutsItsObjectAtMinusMaxHeightKeepingXAndZ) {
    engine::Engine engine;
    PaintableDef paintable;
    paintable.maxHeight = 4;
    CoreDef def;
    def.paintableDef = &paintable;
    engine::GameObject* root = engine.CreateGameObject("Core");
    root->AddComponent<CoreDefProvider>()->coreDef = &def;
    engine::GameObject* go = engine.CreateGameObject("Water", root->transform());
    go->transform()->SetPosition({3, 5, 7});
    go->AddComponent<AtLowGroundHeight>();
    engine.Tick();
    EXPECT_EQ(go->transform()->position(), glm::vec3(3, -4, 7));
}

}  // namespace
