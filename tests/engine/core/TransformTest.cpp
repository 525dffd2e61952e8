#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f);
}

// A child two levels down, under parents that are moved, turned and scaled (uniformly, as
// the game's objects are), then moved again after the child was placed once: setting the
// child's world pose must land it there whatever its parents did before.
TEST(TransformTest, SetPositionAndRotationPlacesAChildInTheWorld) {
    engine::Engine engine;
    engine::Transform* grand = engine.CreateGameObject("Grand")->transform();
    engine::Transform* parent = engine.CreateGameObject("Parent", grand)->transform();
    engine::Transform* child = engine.CreateGameObject("Child", parent)->transform();
    grand->SetLocalPosition({3, -1, 7});
    grand->SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(0, 1, 0.3f))));
    grand->SetLocalScale(glm::vec3(2));
    parent->SetLocalPosition({-4, 2, 1});
    parent->SetLocalRotation(glm::angleAxis(-1.2f, glm::vec3(1, 0, 0)));
    parent->SetLocalScale(glm::vec3(0.5f));

    struct Case {
        glm::vec3 position;
        glm::quat rotation;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0, 0}},
        {{10, 5, -3}, glm::angleAxis(2.0f, glm::vec3(0, 1, 0))},
        {{-6, 0.5f, 12}, glm::angleAxis(-0.4f, glm::normalize(glm::vec3(1, 1, 0)))},
    };
    for (const Case& c : cases) {
        child->SetPositionAndRotation(c.position, c.rotation);
        ExpectNear(child->position(), c.position);
        ExpectSameRotation(child->rotation(), c.rotation);
        // The parents move on: the child's world pose follows them, and a second placement
        // uses their new pose, not the one it was first placed under.
        parent->SetLocalPosition(parent->localPosition() + glm::vec3(1, 0, -2));
        grand->SetLocalRotation(grand->localRotation() * glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
        EXPECT_GT(glm::distance(child->position(), c.position), 1e-2f);
        child->SetPositionAndRotation(c.position, c.rotation);
        ExpectNear(child->position(), c.position);
        ExpectSameRotation(child->rotation(), c.rotation);
        // The same as placing it in two steps.
        engine::Transform* twin = engine.CreateGameObject("Twin", parent)->transform();
        twin->SetPosition(c.position);
        twin->SetRotation(c.rotation);
        ExpectNear(twin->localPosition(), child->localPosition());
        ExpectSameRotation(twin->localRotation(), child->localRotation());
    }
}

}  // namespace
