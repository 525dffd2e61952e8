// The shipped game played with SDL's finger events, as on a phone: through SDL's event
// queue into a real (offscreen) window, one finger paints, a second finger changes nothing,
// and a touch the system takes away ends the stroke and the slowed time.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/TempDataFolder.h"
#include "engine/render/Renderer.h"
#include "game/autoplay/GameScene.h"
#include "game/core/CoreDef.h"
#include "game/input/Player.h"
#include "game/level/AppController.h"
#include "game/level/CoreController.h"

namespace {

class GameTouch : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WindowOptions window;
        window.offscreen = true;
        window.width = kWidth;
        window.height = kHeight;
        ASSERT_TRUE(engine.Get<engine::Renderer>().OpenWindow(window));
        windowId = SDL_GetWindowID(
            static_cast<SDL_Window*>(engine.Get<engine::Renderer>().GetWindow()->NativeWindow()));
        std::string error;
        app = GameScene::Load(engine, error);
        ASSERT_NE(app, nullptr) << error;
        engine.RunFrames(1);
        app->Go();
        engine.RunFrames(2);
        core = app->coreGame.Get();
        ASSERT_EQ(core->GameStateMachine.CurrentState(), &core->GS_STARTED);
        player = core->CurrentPlayer()->GetComponent<Player>();
        ASSERT_NE(player, nullptr);
    }

    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // A finger at a point of the window (in points from the top-left), normalised as SDL does.
    void Finger(Uint32 type, SDL_FingerID finger, glm::vec2 point) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = windowId;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = point.x / float(kWidth - 1);
        e.tfinger.y = point.y / float(kHeight - 1);
        Push(e);
    }
    void Mouse(Uint32 type, glm::vec2 point) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId;
            e.motion.x = int(point.x);
            e.motion.y = int(point.y);
        } else {
            e.button.windowID = windowId;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(point.x);
            e.button.y = int(point.y);
        }
        Push(e);
    }

    static constexpr int kWidth = 540, kHeight = 960;
    // Over the water between the land the section starts on and the goal, clear of the UI.
    static constexpr glm::vec2 kFrom{270, 560}, kTo{300, 420};

    testing_support::TempDataFolder folder;
    engine::Engine engine;
    Uint32 windowId = 0;
    AppController* app = nullptr;
    CoreController* core = nullptr;
    Player* player = nullptr;
};

TEST_F(GameTouch, AFingerPaintsAsTheMouseDoesASecondFingerChangesNothingAndACancelEndsTheSlowedStroke) {
    const float editing = core->def->timeScaleWhenEditing;
    ASSERT_LT(editing, 1.0f);

    // The mouse's stroke, for reference: where the brush ends.
    Mouse(SDL_MOUSEBUTTONDOWN, kFrom);
    engine.Tick();
    EXPECT_FLOAT_EQ(engine.Time().timeScale, editing);
    const glm::vec3 mouseStart = player->lastpaintColorPosition;
    Mouse(SDL_MOUSEMOTION, kTo);
    engine.Tick();
    const glm::vec3 mouseEnd = player->lastpaintColorPosition;
    ASSERT_GT(glm::distance(mouseStart, mouseEnd), 2.0f) << "the mouse's stroke laid no path to compare with";
    Mouse(SDL_MOUSEBUTTONUP, kTo);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(engine.Time().timeScale, 1.0f);

    // The same stroke by a finger, with a second finger down elsewhere meanwhile.
    player->lastpaintColorPosition = glm::vec3(0.0f);
    Finger(SDL_FINGERDOWN, 11, kFrom);
    engine.Tick();
    EXPECT_FLOAT_EQ(engine.Time().timeScale, editing);
    Finger(SDL_FINGERDOWN, 12, {100, 300});
    engine.Tick();
    Finger(SDL_FINGERMOTION, 11, kTo);
    Finger(SDL_FINGERMOTION, 12, {450, 700});
    engine.Tick();
    // The finger is read at the mouse's pixel; the brush lands where the mouse's did, but for
    // the camera's drift in the frames between the strokes (hundredths of a unit).
    const glm::vec2 pointer = engine.Get<engine::Input>().mousePosition();
    EXPECT_EQ(pointer, glm::vec2(kTo.x, kHeight - 1 - kTo.y));
    EXPECT_NEAR(player->lastpaintColorPosition.x, mouseEnd.x, 0.25f);
    EXPECT_NEAR(player->lastpaintColorPosition.z, mouseEnd.z, 0.25f);
    // The second finger's moves, units away on the ground, move neither the pointer nor the brush.
    const glm::vec3 brush = player->lastpaintColorPosition;
    Finger(SDL_FINGERMOTION, 12, {100, 800});
    engine.Tick();
    EXPECT_EQ(engine.Get<engine::Input>().mousePosition(), pointer);
    EXPECT_NEAR(player->lastpaintColorPosition.x, brush.x, 0.25f) << "the second finger moved the brush";
    EXPECT_NEAR(player->lastpaintColorPosition.z, brush.z, 0.25f) << "the second finger moved the brush";
    EXPECT_FLOAT_EQ(engine.Time().timeScale, editing);

    // A call comes in: the app leaves the screen with both fingers down, and the game pauses.
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    Push(away);
    engine.Tick();
    EXPECT_EQ(player->currentInput(), Player::CurrentInput::None) << "the stroke is still open";
    EXPECT_EQ(engine.Time().timeScale, 0.0f);
    // The fingers' lifts arrive late and start nothing; back on the screen, the game resumes
    // at full speed, not at the stroke's slowed one.
    Finger(SDL_FINGERUP, 11, kTo);
    Finger(SDL_FINGERUP, 12, {100, 800});
    SDL_Event back{};
    back.type = SDL_APP_DIDENTERFOREGROUND;
    Push(back);
    for (int frame = 0; frame < 600 && engine.Time().timeScale == 0.0f; ++frame) engine.Tick();
    EXPECT_FLOAT_EQ(engine.Time().timeScale, 1.0f) << "the cancelled stroke left the game slowed";
}

}  // namespace
