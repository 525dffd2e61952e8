// The camera rig of the shipped core game, in play: it follows the main runner down the
// section, keeps the section's playable width on tall and wide screens (and the bot still
// wins through the framed camera), flies free under a tester's keys while it follows, and
// shakes when a level is won.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/input/CamController.h"
#include "game/input/CameraFraming.h"
#include "game/input/Player.h"
#include "game/support/ShellScene.h"

namespace {

using shell_testing::ShellTest;

constexpr long kMaxFrames = 20000;

class PlacedCamera : public ShellTest {
protected:
    CamController* Rig() { return Core().cam.Get(); }
    engine::Camera* View() { return engine::Camera::MainOf(GetEngine()); }
    CameraFraming* Framing() { return View() ? View()->GetComponent<CameraFraming>() : nullptr; }
    void Key(bool down, engine::KeyCode key) {
        GetEngine().Get<engine::Input>().Feed(engine::InputEvent::Key(down, key));
    }
};

TEST_F(PlacedCamera, TheRigFollowsTheMainRunnerDownTheSectionWhileTheBotPlays) {
    AutoplayBot* bot = nullptr;
    StartScene([&] { bot = GameScene::AddAutoplayBot(GetEngine(), *app, 1); });
    ASSERT_NE(Rig(), nullptr);
    const float startZ = Rig()->transform()->position().z;
    float farthest = 0, lowestZ = startZ;
    long followedFrames = 0;
    for (long i = 0; i < kMaxFrames && !bot->Finished(); ++i) {
        GetEngine().Tick();
        if (Core().GameStateMachine.CurrentState() != &Core().GS_STARTED) continue;
        const RunnersAllyLogic* logic = Core().CurrentSection()->runnersAllyLogic.Get();
        const RunnerAlly* leader = logic ? logic->mainRunner.Get() : nullptr;
        if (!leader) continue;
        const glm::vec3 rig = Rig()->transform()->position();
        farthest = std::max(farthest, FollowPoints::DistanceXZ(rig, leader->transform()->position()));
        lowestZ = std::min(lowestZ, rig.z);
        ++followedFrames;
    }
    ASSERT_TRUE(bot->Finished());
    EXPECT_TRUE(bot->results[0].won) << bot->results[0].Describe();
    ASSERT_GT(followedFrames, 100);
    // The target is at most 10 units ahead of the runner; the easing lags a little behind it.
    EXPECT_LT(farthest, 14.0f);
    EXPECT_LT(lowestZ, startZ - 25.0f);  // it went down the section with the runners
}

// Both edges of the playable width, across the rig's point, land inside the screen; a tall
// screen takes the camera farther back than authored, a wide one leaves it where authored.
TEST_F(PlacedCamera, ThePlayableWidthIsOnScreenOnTallAndWideScreens) {
    struct Case {
        const char* name;
        int width, height;
        bool backsAway;
    };
    for (const Case& c : {Case{"9:19.5", 720, 1560, true}, Case{"3:4", 960, 1280, false}}) {
        SCOPED_TRACE(c.name);
        StartScene([&] { GetEngine().Get<engine::Screen>().SetSize(c.width, c.height); });
        app->Go();
        GetEngine().RunFrames(3);
        ASSERT_NE(Framing(), nullptr);
        const engine::Camera* view = View();
        const glm::vec3 point = Rig()->transform()->position();
        const float half = Framing()->playableWidth / 2;
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 s = view->WorldToScreenPoint(point + glm::vec3(side * half, 0, 0));
            EXPECT_GT(s.z, 0);
            EXPECT_GE(s.x, 0);
            EXPECT_LE(s.x, float(c.width));
        }
        const float distance = glm::distance(view->transform()->position(), point);
        const float authored = glm::length(glm::vec3(0, 44, 23.4f));
        if (c.backsAway) {
            EXPECT_GT(distance, authored + 5);
            // Just as far as the width needs: its edges touch the screen's sides.
            const glm::vec3 edge = view->WorldToScreenPoint(point + glm::vec3(half, 0, 0));
            EXPECT_NEAR(std::min(edge.x, float(c.width) - edge.x), 0, 2);
        } else {
            EXPECT_NEAR(distance, authored, 0.01f);
        }
    }
}

TEST_F(PlacedCamera, TheBotWinsTheFirstLevelThroughTheFramedCameraOfATallScreen) {
    AutoplayBot* bot = nullptr;
    StartScene([&] {
        GetEngine().Get<engine::Screen>().SetSize(720, 1560);
        bot = GameScene::AddAutoplayBot(GetEngine(), *app, 1);
    });
    for (long i = 0; i < kMaxFrames && !bot->Finished(); ++i) GetEngine().Tick();
    ASSERT_TRUE(bot->Finished());
    EXPECT_TRUE(bot->results[0].AsPlanned()) << bot->results[0].Describe();
}

// The free camera answers the arrow keys and the wheel on top of the rig's following: the
// view moves the way it faces, and stays put once the keys are up.
TEST_F(PlacedCamera, TheFreeCameraMovesTheViewUnderTheKeysWhileTheRigFollows) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    app->Go();
    GetEngine().RunFrames(5);
    engine::Transform* view = View()->transform();
    auto offset = [&] { return view->position() - Rig()->transform()->position(); };
    const glm::vec3 before = offset();

    Key(true, engine::KeyCode::RightArrow);
    GetEngine().RunFor(0.5);
    Key(false, engine::KeyCode::RightArrow);
    GetEngine().RunFrames(2);
    const glm::vec3 right = offset() - before;
    // Right on the screen: along the camera's own right, half a second at its speed.
    EXPECT_GT(glm::dot(right, view->TransformDirection({1, 0, 0})), 5.0f);
    EXPECT_NEAR(right.y, 0, 1e-3f);

    const glm::vec3 held = offset();
    GetEngine().RunFor(0.5);
    EXPECT_LT(glm::distance(offset(), held), 1e-3f);

    Key(true, engine::KeyCode::UpArrow);
    GetEngine().RunFor(0.5);
    Key(false, engine::KeyCode::UpArrow);
    GetEngine().RunFrames(2);
    // Up the screen is down the section, towards −z, the way the runners go.
    EXPECT_LT(offset().z - held.z, -5.0f);
}

TEST_F(PlacedCamera, WinningALevelShakesTheCameraAndItSettlesBack) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    engine::Transform* view = View()->transform();
    auto offset = [&] { return view->position() - Rig()->transform()->position(); };
    app->Go();
    GetEngine().RunFrames(3);
    const glm::vec3 still = offset();
    Win();
    float shaken = 0;
    for (int i = 0; i < 15; ++i) {
        GetEngine().Tick();
        shaken = std::max(shaken, glm::distance(offset(), still));
    }
    EXPECT_GT(shaken, 0.05f);
    GetEngine().RunFor(1.0);
    EXPECT_LT(glm::distance(offset(), still), 1e-3f);
}

}  // namespace
