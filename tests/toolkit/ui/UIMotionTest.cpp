/*
 * Steps an engine by hand to check how elements move and follow world objects on a canvas. The
 * coin tests run UIMoveToTarget by the clock, while the label tests compare screen rectangles with
 * the camera's own projection after single ticks. Components are added to inactive objects and set
 * up first; SetActive(true) then lets them start with their final settings.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UITestSupport.h"
#include "toolkit/ui/UIAlignToWorldPosition.h"
#include "toolkit/ui/UIAlignToWorldTarget.h"
#include "toolkit/ui/UIMoveToTarget.h"

namespace {

using Tessel::UI::UIMoveToTarget;

// The coin and its target anchored at the canvas's centre, so that the target's local
// position and the coin's anchored position are in the same space, as the display authors them.
engine::RectTransform* Centred(engine::GameObject* go) {
    auto* r = go->GetComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, 0.5f};
    // Moving the anchors from the corner to the centre would shift the element, so half the canvas
    // size is taken off to keep it in place: the target at (600, 1600) gets the anchored position
    // (60, 640), the coin at (0, 0) gets (-540, -960).
    r->anchoredPosition -= glm::vec2(540, 960);
    return r;
}

struct UIMotionTest : ::testing::Test {
    engine::Engine engine;  // 60 frames a second
    engine::GameObject* root = ui_test::MakeCanvas(engine)->gameObject();
    engine::RectTransform* target = Centred(ui_test::AddElement(root, "Counter", {{600, 1600}, {700, 1700}}));

    UIMoveToTarget* AddCoin(float delay, float duration) {
        engine::GameObject* coin = ui_test::AddElement(root, "Coin", {{0, 0}, {100, 100}});
        Centred(coin);
        // Inactive until the test has filled the fields and added its listeners, since enabling is
        // what starts the motion.
        coin->SetActive(false);
        auto* move = coin->AddComponent<UIMoveToTarget>();
        move->target = target;
        move->initialDelay = delay;
        move->animDuration = duration;
        move->xCurve = move->yCurve = engine::AnimationCurve::Linear();
        move->autoStart = false;
        return move;
    }
};

TEST_F(UIMotionTest, WithLinearCurvesTheElementIsHalfwayAtHalfTimeAndOnTheTargetAtTheEnd) {
    UIMoveToTarget* move = AddCoin(0.5f, 1.0f);
    int done = 0;
    move->onMoveDone.Add([&] { ++done; });
    move->gameObject()->SetActive(true);  // being enabled starts a motion
    auto* r = move->GetComponent<engine::RectTransform>();
    // Still inside the initial delay of 0.5 s, so the coin must not have left its starting point.
    engine.RunFor(0.4);
    EXPECT_EQ(r->PivotPosition(), glm::vec2(0, 0));
    engine.RunFor(0.6);                          // 0.5 s into the motion
    // Half of the way from (0, 0) to (600, 1600) is (300, 800). At 60 frames a second the coin
    // covers 10 units in x and about 27 in y per frame, hence the wider tolerance for y.
    EXPECT_NEAR(r->PivotPosition().x, 300, 25);  // within two frames of motion
    EXPECT_NEAR(r->PivotPosition().y, 800, 60);
    EXPECT_EQ(done, 0);
    // 1.6 s in all, past the end at 0.5 + 1.0 s; the count of 1 also shows that the frames after
    // the end don't report again.
    engine.RunFor(0.6);
    EXPECT_NEAR(r->PivotPosition().x, 600, 1e-2);
    EXPECT_NEAR(r->PivotPosition().y, 1600, 1e-2);
    EXPECT_EQ(done, 1);
}

TEST_F(UIMotionTest, AZeroDurationEndsAtOnceWithoutMovingAndDestroyOnEndGivesTheElementBack) {
    UIMoveToTarget* move = AddCoin(0, 0);
    move->destroyOnEnd = true;
    int done = 0;
    move->onMoveDone.Add([&] { ++done; });
    // A Ref reads as null once its object is destroyed, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> coin = move->gameObject();
    coin->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(done, 1);
    // Not pooled: giving it back destroys it, untouched.
    EXPECT_EQ(coin.Get(), nullptr);
}

struct UIAlignTest : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* root = ui_test::MakeCanvas(engine)->gameObject();
    engine::Camera* camera = engine.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    engine::GameObject* world = engine.CreateGameObject("Runner");
    engine::GameObject* label = ui_test::AddElement(root, "Label", {{0, 0}, {10, 10}});
    engine::RectTransform* rect = label->GetComponent<engine::RectTransform>();

    // Drops the depth that WorldToScreenPoint returns in z.
    glm::vec2 Screen(glm::vec3 p) const { return glm::vec2(camera->WorldToScreenPoint(p)); }
};

TEST_F(UIAlignTest, KeepAlignedFollowsTheObjectOtherwiseTheFirstPlacementStays) {
    world->transform()->SetPosition({0, 0, 10});
    label->SetActive(false);
    auto* align = label->AddComponent<Tessel::UIAlignToWorldTarget>();
    align->target = world;
    label->SetActive(true);
    engine.Tick();
    EXPECT_EQ(rect->ScreenRect().min, Screen({0, 0, 10}));  // pivot at the bottom-left corner
    // With keepAligned still false the next tick must leave the label at the old point.
    world->transform()->SetPosition({2, 1, 10});
    engine.Tick();
    EXPECT_EQ(rect->ScreenRect().min, Screen({0, 0, 10}));
    // Switched on after the first placement, so the component has to look at the flag again in
    // later frames.
    align->keepAligned = true;
    engine.Tick();
    EXPECT_NEAR(rect->ScreenRect().min.x, Screen({2, 1, 10}).x, 1e-3f);
}

TEST_F(UIAlignTest, WithoutATargetTheElementNeverMovesAndAFixedPointIsAlignedOnce) {
    label->SetActive(false);
    // keepAligned makes the component try in each frame, so a null target is met repeatedly and
    // not just at the start.
    label->AddComponent<Tessel::UIAlignToWorldTarget>()->keepAligned = true;
    label->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));

    engine::GameObject* other = ui_test::AddElement(root, "Other", {{0, 0}, {10, 10}});
    other->SetActive(false);
    other->AddComponent<Tessel::UIAlignToWorldPosition>()->targetPosition = {-1, 1, 5};
    other->SetActive(true);
    engine.Tick();
    EXPECT_NEAR(other->GetComponent<engine::RectTransform>()->ScreenRect().min.y, Screen({-1, 1, 5}).y,
                1e-3f);
}

}  // namespace
