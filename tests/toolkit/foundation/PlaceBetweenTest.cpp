/*
 * Checks that Place() moves an object to the world midpoint of two others, and leaves it alone
 * while either end is unset or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "toolkit/foundation/PlaceBetween.h"

namespace {

TEST(PlaceBetweenTest, MovesToTheMidpointOnlyWhenBothEndsAreSet) {
    engine::Engine engine;
    engine::GameObject* a = engine.CreateGameObject("A");
    engine::GameObject* b = engine.CreateGameObject("B");
    engine::GameObject* parent = engine.CreateGameObject("Parent");
    parent->transform()->SetPosition({0, 5, 0});
    b->transform()->SetParent(parent->transform());
    a->transform()->SetPosition({2, 0, 0});
    b->transform()->SetLocalPosition({4, 0, 6});  // world (4, 5, 6)
    auto* between = engine.CreateGameObject("Between")->AddComponent<Tessel::PlaceBetween>();
    between->transform()->SetPosition({-1, -1, -1});

    between->obj1 = a->transform();
    between->Place();
    EXPECT_EQ(between->transform()->position(), glm::vec3(-1, -1, -1));

    between->obj2 = b->transform();
    between->Place();
    // Midpoint of (2, 0, 0) and (4, 5, 6). Using b's local position would give y = 0 instead of
    // 2.5.
    EXPECT_EQ(between->transform()->position(), glm::vec3(3, 2.5f, 3));

    // obj2 is not cleared by hand, so Place() has to notice that its target is gone.
    engine.DestroyImmediate(b);
    between->transform()->SetPosition({-1, -1, -1});
    between->Place();
    EXPECT_EQ(between->transform()->position(), glm::vec3(-1, -1, -1));
}

}  // namespace
