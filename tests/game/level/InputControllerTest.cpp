#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/reflect/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITestSupport.h"
#include "game/core/CoreDef.h"
#include "game/core/IInputsListener.h"
#include "game/level/CoreController.h"
#include "game/level/InputController.h"
#include "toolkit/ui/UIUtils.h"

namespace {

// Stands in for the player: writes down every event it is sent.
class RecordingListener final : public engine::Component, public IInputsListener {
public:
    std::vector<std::string> events;
    void InputDown(glm::vec3 p) override {
        events.push_back("down " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," +
                         std::to_string(int(p.z)));
    }
    void InputMove(glm::vec3 p) override { events.push_back("move " + std::to_string(int(p.x))); }
    void InputUp() override { events.push_back("up"); }
    void InputCancel() override { events.push_back("cancel"); }
};

struct InputControllerFixture : ::testing::Test {
    engine::Engine engine;
    CoreController* core = nullptr;
    InputController* controller = nullptr;
    RecordingListener* listener = nullptr;

    InputControllerFixture() {
        engine::GameObject* coreObject = engine.CreateGameObject("Core");
        coreObject->SetActive(false);
        core = coreObject->AddComponent<CoreController>();
        core->def = engine.GetAssets().Load<CoreDef>("defs/core.json");
        core->coreDef = core->def;  // no CoreDefProvider here
        coreObject->SetActive(true);
        engine::GameObject* playerObject = engine.CreateGameObject("Player");
        listener = playerObject->AddComponent<RecordingListener>();
        core->SetCurrentPlayer(playerObject);
        controller = engine.CreateGameObject("Input")->AddComponent<InputController>();
        controller->core = core;
    }

    void Play(const engine::ScriptedInput& script, int frames) {
        engine.Get<engine::Input>().Play(script);
        engine.RunFrames(frames);
    }
};

TEST_F(InputControllerFixture, AStrokeSendsDownThenAMoveEveryFrameThenUp) {
    core->Go();
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    script.Begin(0, {100, 200}).Move(2, {300, 200}).End(4);
    Play(script, 6);
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"down 100,200,0", "move 200", "move 300", "move 300", "up"}));
    EXPECT_FALSE(controller->downValid);
}

TEST_F(InputControllerFixture, ATouchThatBeginsOverAButtonIsIgnoredEvenAfterLeavingIt) {
    core->Go();
    engine::GameObject* canvas = ui_test::MakeCanvas(engine, {720, 1280})->gameObject();
    ui_test::AddImage(canvas, "PaintButton", {{0, 0}, {200, 200}})
        ->gameObject()
        ->AddComponent<engine::Button>();
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    script.Begin(0, {50, 50}).Move(3, {500, 500}).End(5);
    Play(script, 7);
    EXPECT_TRUE(listener->events.empty());
    EXPECT_FALSE(controller->downValid);
}

// Such a touch used to arm the moves: the player's first move then painted from wherever
// its last stroke had ended (the world origin in a new level).
TEST_F(InputControllerFixture, ATouchBegunWithoutAListenerReachesNobodyEvenOnceThereIsOne) {
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    script.Begin(0, {10, 10}).Move(3, {40, 10}).End(4).Begin(6, {70, 10}).End(7);
    engine.Get<engine::Input>().Play(script);
    engine.RunFrames(2);  // not started yet: the core game has no listener
    EXPECT_FALSE(controller->downValid);
    core->Go();
    engine.RunFrames(7);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"down 70,10,0", "up"}))
        << "only a touch that begins in play is sent";
}

TEST_F(InputControllerFixture, OnlyTheFirstTouchIsReadWhicheverFingerItIs) {
    core->Go();
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    script.Begin(0, {10, 10}, 0).Begin(1, {500, 500}, 1).End(2, 0).Move(4, {600, 500}, 1).End(5, 1);
    Play(script, 7);
    // The second finger's press is not at index 0; once the first lifts, the second is
    // at index 0 but was never accepted, so it sends nothing.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"down 10,10,0", "move 10", "up"}));
}

// A touch the system takes away used to leave the stroke open (and the game slowed) until
// the next press.
TEST_F(InputControllerFixture, ACancelledTouchSendsTheListenerItsCancelAndTheNextPressADown) {
    core->Go();
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    script.Begin(0, {10, 10}).Cancel(1).Begin(3, {70, 10}).End(4);
    Play(script, 6);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"down 10,10,0", "cancel", "down 70,10,0", "up"}));
    EXPECT_FALSE(controller->downValid);
}

// Leaving play cancels the stroke (a stroke held when a level ended never got its up, and
// the next level ran at the editing time scale); the rest of the touch goes to nobody,
// also once play resumes in the next section.
TEST_F(InputControllerFixture, ALeavingStateCancelsTheStrokeAndTheRestOfTheTouchReachesNobody) {
    for (GameStateType* next : {&core->GS_WON, &core->GS_SECTION_ENDING}) {
        core->Go();
        listener->events.clear();
        engine::ScriptedInput script(engine::ScriptClock::Frames);
        script.Begin(0, {10, 10}).Move(4, {50, 10}).End(6);
        engine.Get<engine::Input>().Play(script);
        engine.RunFrames(2);
        core->GameStateMachine.SetState(next);
        EXPECT_EQ(listener->events, (std::vector<std::string>{"down 10,10,0", "move 20", "cancel"}));
        engine.Tick();
        core->GameStateMachine.SetState(&core->GS_STARTED);  // the next section starts under the finger
        engine.RunFrames(5);
        EXPECT_EQ(listener->events, (std::vector<std::string>{"down 10,10,0", "move 20", "cancel"}));
        EXPECT_FALSE(controller->downValid);
    }
}

}  // namespace
