// Instanced drawing and the order of transparent draws: the renderer's Batch and Sort steps.
#include <string>
#include <vector>

#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SortingLayers.h"

namespace {

using render_test::MakeMaterial;

struct BatchingTest : render_test::OffscreenFixture {
    std::shared_ptr<engine::Mesh> Solid(const char* name) {
        return engine.Get<engine::MeshLibrary>().Get(name);
    }

    // Where each renderer came in the last frame's draw order (-1: not drawn).
    int DrawnAt(const engine::GameObject* go) const {
        const auto& order = renderer->LastDrawOrder();
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i]->gameObject() == go) return int(i);
        return -1;
    }
};

// Opaque red and green cubes added in turn, red spheres, and transparent cubes overlapping
// on screen whose back-to-front order runs blue, blue, yellow, blue: batched, the opaque
// ones make one draw per (material, mesh) and the transparent ones one per run of
// neighbours in their order; the picture is the same as with a draw per object.
TEST_F(BatchingTest, ObjectsSharingAMeshAndMaterialAreOneDrawAndThePictureIsTheSame) {
    AddCamera({0, 0, 0}, {0, 0, 0}, {0.2f, 0.2f, 0.2f, 1});
    engine::GameObject* sun = engine.CreateGameObject("Sun");
    sun->AddComponent<engine::Light>();
    sun->transform()->SetEulerAngles({30, -40, 0});
    auto red = MakeMaterial("lit", {1, 0, 0, 1});
    auto green = MakeMaterial("lit", {0, 1, 0, 1});
    auto blue = MakeMaterial("unlit", {0, 0, 1, 0.5f});
    auto yellow = MakeMaterial("unlit", {1, 1, 0, 0.5f});
    blue->transparent = yellow->transparent = true;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* cube = AddMesh("Cube", Solid("Cube"), i % 2 ? green.get() : red.get(),
                                           {float(i) * 1.2f - 3.0f, -1.0f, 9});
        cube->transform()->SetEulerAngles({20.0f * float(i), 35, 0});  // each lit from its own side
    }
    AddMesh("Sphere", Solid("Sphere"), red.get(), {-2, 1.2f, 9});
    AddMesh("Sphere", Solid("Sphere"), red.get(), {2, 1.2f, 9});
    AddMesh("Near", Solid("Cube"), blue.get(), {0.3f, 0, 3});
    AddMesh("Middle", Solid("Cube"), yellow.get(), {0.15f, 0, 4});
    AddMesh("Far", Solid("Cube"), blue.get(), {0, 0, 5});
    AddMesh("Farthest", Solid("Cube"), blue.get(), {-0.15f, 0, 6});

    renderer->batching = false;
    engine.Tick();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 12);
    const engine::Image single = Frame();
    renderer->batching = true;
    engine.Tick();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 6);  // 3 opaque, 3 transparent
    EXPECT_EQ(renderer->LastFrameStats().objects, 12);
    const engine::Image batched = Frame();

    ASSERT_EQ(single.rgba.size(), batched.rgba.size());
    int differing = 0;
    for (size_t i = 0; i < single.rgba.size(); ++i) differing += single.rgba[i] != batched.rgba[i];
    EXPECT_EQ(differing, 0);
    // Not a blank picture: the yellow cube shows over the farther blue ones.
    const engine::Camera* cam = renderer->MainCamera();
    engine::Color32 middle = batched.At(int(cam->WorldToScreenPoint({0.15f, 0, 4}).x),
                                        int(cam->WorldToScreenPoint({0.15f, 0, 4}).y));
    EXPECT_GT(middle.r, 40);
    EXPECT_GT(middle.b, 40);
}

// Transparent draws: an earlier sorting layer first, then a lower sorting order, then
// the farther one; opaque draws keep their grouping whatever their layer.
TEST_F(BatchingTest, TransparentDrawsFollowSortingLayerThenOrderThenDistance) {
    AddCamera({0, 0, 0}, {0, 0, 0});
    auto glass = MakeMaterial("unlit", {0, 0, 1, 0.5f});
    glass->transparent = true;
    struct Case {
        const char* what;
        const char* nearLayer;
        int nearOrder;
        const char* farLayer;
        int farOrder;
        bool nearFirst;
    };
    const Case cases[] = {
        {"same layer and order: back to front", "Default", 0, "Default", 0, false},
        {"the near one on an earlier layer", "Shadows", 0, "Default", 0, true},
        {"the far one on an earlier layer, whatever the orders", "Default", -5, "Shadows", 5, false},
        {"same layer, the near one ordered lower", "Default", -1, "Default", 0, true},
        {"same layer, the near one ordered higher", "Shadows", 2, "Shadows", 1, false},
    };
    engine::GameObject* nearer = AddMesh("Near", Solid("Cube"), glass.get(), {0, 0, 3});
    engine::GameObject* farther = AddMesh("Far", Solid("Cube"), glass.get(), {0, 0, 6});
    auto* nearRenderer = nearer->GetComponent<engine::MeshRenderer>();
    auto* farRenderer = farther->GetComponent<engine::MeshRenderer>();
    for (const Case& c : cases) {
        ASSERT_TRUE(nearRenderer->SetSortingLayer(c.nearLayer)) << c.nearLayer;
        ASSERT_TRUE(farRenderer->SetSortingLayer(c.farLayer)) << c.farLayer;
        nearRenderer->sortingOrder = c.nearOrder;
        farRenderer->sortingOrder = c.farOrder;
        engine.Tick();
        ASSERT_GE(DrawnAt(nearer), 0);
        ASSERT_GE(DrawnAt(farther), 0);
        EXPECT_EQ(DrawnAt(nearer) < DrawnAt(farther), c.nearFirst) << c.what;
    }
    // An unlisted layer is refused and changes nothing.
    EXPECT_FALSE(nearRenderer->SetSortingLayer("Nowhere"));
    EXPECT_EQ(nearRenderer->sortingLayerRank(), renderer->GetSortingLayers().RankOf("Shadows").value());
}

// Draws the sort cannot tell apart keep the order they were added in: opaque cubes of two
// materials, taken in turn, and transparent ones all in one place (the same layer, order
// and distance); enough of each that a sort which is not stable would shuffle them.
TEST_F(BatchingTest, DrawsWithTheSameSortKeysKeepTheirAddedOrder) {
    AddCamera({0, 0, 0}, {0, 0, 0});
    auto red = MakeMaterial("lit", {1, 0, 0, 1});
    auto green = MakeMaterial("lit", {0, 1, 0, 1});
    auto glass = MakeMaterial("unlit", {0, 0, 1, 0.5f});
    glass->transparent = true;
    std::vector<engine::GameObject*> reds, greens, glasses;
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 at{float(i % 8) - 4.0f, float(i / 8) - 2.0f, 12};
        (i % 2 ? greens : reds)
            .push_back(AddMesh("Opaque", Solid("Cube"), i % 2 ? green.get() : red.get(), at));
        glasses.push_back(AddMesh("Glass", Solid("Cube"), glass.get(), {0, 0, 5}));
    }
    engine.Tick();
    for (const auto* list : {&reds, &greens, &glasses})
        for (size_t i = 1; i < list->size(); ++i)
            EXPECT_EQ(DrawnAt((*list)[i]), DrawnAt((*list)[i - 1]) + 1) << i;
    EXPECT_EQ(DrawnAt(greens.front()), DrawnAt(reds.back()) + 1);
}

// What the layers do to the picture: blue glass on the earlier layer, nearer the camera,
// is drawn under red glass behind it, so red is blended last and shows most.
TEST_F(BatchingTest, AnEarlierLayerIsBlendedUnderWhatIsFartherAway) {
    const engine::Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
    auto blue = MakeMaterial("unlit", {0, 0, 1, 0.6f});
    auto red = MakeMaterial("unlit", {1, 0, 0, 0.6f});
    blue->transparent = red->transparent = true;
    engine::GameObject* nearer = AddMesh("Near", Solid("Cube"), blue.get(), {0, 0, 3});
    AddMesh("Far", Solid("Cube"), red.get(), {0, 0, 6});
    const glm::vec3 at = cam->WorldToScreenPoint({0, 0, 3});
    engine.Tick();
    engine::Color32 byDistance = Frame().At(int(at.x), int(at.y));
    EXPECT_GT(byDistance.b, byDistance.r);
    ASSERT_TRUE(nearer->GetComponent<engine::MeshRenderer>()->SetSortingLayer("Shadows"));
    engine.Tick();
    engine::Color32 byLayer = Frame().At(int(at.x), int(at.y));
    EXPECT_GT(byLayer.r, byLayer.b);
}

}  // namespace
