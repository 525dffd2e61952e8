/*
 * Checks how InputController turns touches into down, move and up calls on the current player's
 * listener. Scripted touches go through the engine's input, the controller reads them each frame,
 * and the core game decides whether a listener gets them: before Go and after the level is won,
 * none does. Scripts are timed in frames, so each expected list can be counted out frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/reflect/Assets.h"
#include "game/core/CoreController.h"
#include "game/core/CoreDef.h"
#include "game/core/IInputsListener.h"
#include "game/input/InputController.h"
#include "toolkit/ui/UIUtils.h"

namespace {

// Stands in for the player: writes down every event it is sent.
class RecordingListener final : public engine::Component, public IInputsListener {
public:
    // In order of arrival, with coordinates cut to whole numbers; a move keeps only its x.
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
        // Kept inactive until def is assigned, so that the controller becomes active with its
        // definition already in place.
        coreObject->SetActive(false);
        core = coreObject->AddComponent<CoreController>();
        core->def = engine.GetAssets().Load<CoreDef>("defs/core.json");
        coreObject->SetActive(true);
        engine::GameObject* playerObject = engine.CreateGameObject("Player");
        listener = playerObject->AddComponent<RecordingListener>();
        core->SetCurrentPlayer(playerObject);
        controller = engine.CreateGameObject("Input")->AddComponent<InputController>();
        controller->core = core;
    }

    // Frames must reach past the script's last event: an End at 4 falls in the fifth frame, so at
    // least 5 are needed.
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
    // Frame 0 presses, frame 1 is halfway from 100 to 300, and frame 2 arrives. Frame 3 repeats
    // 300 because a finger at rest still sends a move, and frame 4 lifts.
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"down 100,200,0", "move 200", "move 300", "move 300", "up"}));
    EXPECT_FALSE(controller->downValid);
}

TEST_F(InputControllerFixture, ATouchThatBeginsOverAButtonIsIgnoredEvenAfterLeavingIt) {
    core->Go();
    Tessel::UI::UIUtils::AddHitArea(engine, {{0, 0}, {200, 200}}, Tessel::UI::UIHitKind::Button);
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    // The finger is well clear of the button by frame 2, yet nothing is sent, because acceptance
    // is settled at the press.
    script.Begin(0, {50, 50}).Move(3, {500, 500}).End(5);
    Play(script, 7);
    EXPECT_TRUE(listener->events.empty());
    EXPECT_FALSE(controller->downValid);
}

TEST_F(InputControllerFixture, ATouchBegunWithoutAListenerIsTrackedAndReachesTheListenerOnceThereIsOne) {
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    script.Begin(0, {10, 10}).Move(3, {40, 10}).End(4);
    engine.Get<engine::Input>().Play(script);
    engine.RunFrames(2);  // not started yet: the core game has no listener
    EXPECT_TRUE(controller->downValid);
    EXPECT_TRUE(listener->events.empty());
    core->Go();
    engine.RunFrames(4);
    // Frames 0 and 1 passed without a listener, so the down and the move to 20 are lost and not
    // sent later. A listener can therefore get a move without a down before it.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"move 30", "move 40", "up"}));
}

TEST_F(InputControllerFixture, OnlyTheFirstTouchIsReadWhicheverFingerItIs) {
    core->Go();
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    // The last argument is the finger. Finger 1 presses while finger 0 is still held and outlives
    // it by three frames.
    script.Begin(0, {10, 10}, 0).Begin(1, {500, 500}, 1).End(2, 0).Move(4, {600, 500}, 1).End(5, 1);
    Play(script, 7);
    // The second finger's press is not at index 0; once the first lifts, the second is
    // at index 0 but was never accepted, so it sends nothing.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"down 10,10,0", "move 10", "up"}));
}

TEST_F(InputControllerFixture, ACancelledTouchLeavesTrackingOnAndTheNextPressSendsAnotherDown) {
    core->Go();
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    script.Begin(0, {10, 10}).Cancel(1).Begin(3, {70, 10}).End(4);
    Play(script, 6);
    // The cancel at frame 1 sends neither a cancel nor an up, so the listener sees two downs in a
    // row.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"down 10,10,0", "down 70,10,0", "up"}));
}

TEST_F(InputControllerFixture, ALeavingStateSendsTheRestOfTheTouchToNobody) {
    core->Go();
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    script.Begin(0, {10, 10}).End(3);
    engine.Get<engine::Input>().Play(script);
    engine.RunFrames(2);
    // Two frames have run, giving the down and one move. The lift at frame 3 comes after the
    // change of state, so the listener gets no up, but the controller still ends its own tracking.
    core->GameStateMachine.SetState(&core->GS_WON);
    engine.RunFrames(3);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"down 10,10,0", "move 10"}));
    EXPECT_FALSE(controller->downValid);
}

}  // namespace
