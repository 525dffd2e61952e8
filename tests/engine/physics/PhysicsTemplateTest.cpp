/*
 * Builds a small object tree from JSON as an inactive template, instantiates it twice and checks
 * that each copy has its own working colliders and body. Every copy is activated, moved and ticked
 * once before the rays are cast, because the tick carries the new position to physics. The rays
 * look for the solid post and the trigger gate, and then the runner is left to fall.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Assets.h"

using namespace engine;

namespace {

// Physics components are authored in templates by type name and field, and every copy of a
// template gets working colliders and bodies of its own.
TEST(PhysicsTemplateTest, CopiesOfAuthoredTemplatesCollideAndFall) {
    Engine engine;
    std::vector<std::string> errors;
    auto json = Json::parse(R"({
      "name": "Section",
      "children": [
        {"name": "Gate", "layer": "Obstacle",
         "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]},
        {"name": "Post", "position": [3, 0, 0], "layer": "Obstacle",
         "components": [{"type": "SphereCollider", "radius": 0.5, "center": [0, 0.5, 0]}]},
        {"name": "Runner", "position": [-3, 5, 0],
         "components": [{"type": "Rigidbody", "mass": 2, "freezeRotation": true},
                        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 1}]}]})");
    // Problems are collected in errors, so both the returned object and the empty list are
    // checked.
    GameObject* prototype = engine.GetAssets().BuildTree(json, "section", engine.PrototypeRoot(), errors);
    ASSERT_TRUE(prototype) << (errors.empty() ? "" : errors[0]);
    ASSERT_TRUE(errors.empty()) << errors[0];
    auto& physics = engine.Get<PhysicsWorld>();
    EXPECT_TRUE(physics.Colliders().empty());  // the template itself never takes part

    // The copies stand 50 apart, so each ray can meet only the parts of its own copy.
    for (float x : {0.0f, 50.0f}) {
        GameObject* copy = engine.Instantiate(*prototype);
        copy->SetActive(true);
        copy->transform()->SetPosition({x, 0, 0});
        engine.Tick(0.02f);
        RaycastHit hit;
        const uint32_t obstacles = Layers::GetMask({"Obstacle"});
        ASSERT_TRUE(physics.Raycast({x + 3, 10, 0}, {0, -1, 0}, 20, obstacles, hit));
        EXPECT_EQ(hit.collider->gameObject()->name, "Post");
        // The sphere's centre is raised by 0.5 and its radius is 0.5, so its top is at 1.
        EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
        ASSERT_TRUE(physics.Raycast({x, 10, 0}, {0, -1, 0}, 20, obstacles, hit, true));
        EXPECT_TRUE(hit.collider->isTrigger);
        auto* runner = copy->transform()->Find("Runner")->gameObject()->GetComponent<Rigidbody>();
        EXPECT_EQ(runner->mass, 2.0f);
        engine.RunFor(0.5);
        EXPECT_LT(runner->transform()->position().y, 4.0f);
        EXPECT_NEAR(runner->transform()->position().x, x - 3, 1e-4f);
    }
    // Two copies with three colliders each.
    EXPECT_EQ(physics.Colliders().size(), 6u);
}

}  // namespace
