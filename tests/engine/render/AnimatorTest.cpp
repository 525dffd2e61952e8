/*
 * Tests the animator's state graph, the motions its states play and the checks made on controller
 * data. A controller is parsed from JSON and shared by pointer, while each Animator keeps its own
 * parameters, current state and time. Tests set parameters, step the engine by frames of 1/60 s
 * and then look at the state, since transitions are taken when the graph steps and not when a
 * parameter is set. The later tests evaluate motions directly, feed in malformed graphs and load
 * the game's own controllers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Animator.h"

namespace {

using engine::Animator;
using engine::AnimatorController;

// Parses a controller from JSON text; fails the test on errors.
std::unique_ptr<AnimatorController> Controller(engine::Engine& engine, const char* json,
                                               std::vector<std::string>* errorsOut = nullptr) {
    std::vector<std::string> errors;
    auto asset = engine.GetAssets().ParseAsset(engine::Json::parse(json), "test.json",
                                               &engine::TypeOf<AnimatorController>(), errors);
    // A caller that passes errorsOut receives the messages and judges them itself; otherwise each
    // one fails the test.
    if (errorsOut)
        *errorsOut = errors;
    else
        for (const auto& e : errors) ADD_FAILURE() << e;
    // Ownership moves from the base pointer to a typed one. The cast relies on AnimatorController
    // having been requested from ParseAsset above, and a null result stays null.
    return std::unique_ptr<AnimatorController>(static_cast<AnimatorController*>(asset.release()));
}

// Adds the Animator while its object is inactive, so the controller is in place before the
// component is first enabled. The animator keeps only the raw pointer, and the caller goes on
// owning the controller.
Animator* AnimatorWith(engine::Engine& engine, const AnimatorController* controller,
                       const char* name = "Anim") {
    engine::GameObject* go = engine.CreateGameObject(name);
    go->SetActive(false);
    auto* a = go->AddComponent<Animator>();
    a->controller = controller;
    go->SetActive(true);
    return a;
}

// A menu panel that hides itself the way the screens do: the hide state's end calls DisableNow.
class Panel final : public engine::Component {
public:
    int disabled = 0;
    // Runs from within the animator's own step, as the endEvent of a state, so the animator has to
    // cope with its object being switched off underneath it.
    void DisableNow() {
        ++disabled;
        gameObject()->SetActive(false);
    }
    template <class R>
    static void Reflect(R& r) {
        // The name has to match the "endEvent" text in the controller, which is how the animator
        // finds the method.
        r.Method("DisableNow", &Panel::DisableNow);
    }
};

const char* kRunner = R"({"type": "AnimatorController",
  "parameters": [{"name": "Jump", "type": "Trigger"}, {"name": "IsInWater", "type": "Bool"},
                 {"name": "MoveSpeed", "type": "Float", "default": 0.5}, {"name": "Lives", "type": "Int", "default": 3},
                 {"name": "Unused", "type": "Trigger"}],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "motion": {"kind": "Bob", "amplitude": 0.2, "frequency": 2}, "duration": 0.5, "loop": true},
             {"name": "Jump", "motion": {"kind": "Jump", "amplitude": 1}, "duration": 0.5},
             {"name": "Swim", "motion": {"kind": "Swim", "amplitude": 10, "depth": 0.3}, "duration": 1, "loop": true},
             {"name": "Dead", "motion": {"kind": "FallOver", "to": 90, "ease": "EaseIn"}, "duration": 0.4}],
  "transitions": [{"from": "Any", "to": "Dead", "conditions": [{"parameter": "Lives", "mode": "Equals", "threshold": 0}]},
                  {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
                  {"from": "Jump", "to": "Idle", "hasExitTime": true},
                  {"from": "Idle", "to": "Swim", "conditions": [{"parameter": "IsInWater", "mode": "If"},
                                                                {"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.1}]},
                  {"from": "Swim", "to": "Idle", "conditions": [{"parameter": "IsInWater", "mode": "IfNot"}]}]})";

TEST(Animator, ParametersByNameAndByHashWithTheirDefaults) {
    engine::Engine engine;
    auto controller = Controller(engine, kRunner);
    Animator* a = AnimatorWith(engine, controller.get());
    EXPECT_FLOAT_EQ(a->GetFloat("MoveSpeed"), 0.5f);
    EXPECT_EQ(a->GetInteger("Lives"), 3);
    EXPECT_FALSE(a->GetBool("IsInWater"));
    // Written by hash and read back by name: both forms must reach the same parameter.
    a->SetBool(Animator::StringToHash("IsInWater"), true);
    EXPECT_TRUE(a->GetBool("IsInWater"));
    a->SetFloat("MoveSpeed", 2);
    EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("MoveSpeed")), 2);
    EXPECT_EQ(Animator::StringToHash("MoveSpeed"), Animator::StringToHash(std::string("Move") + "Speed"));
    // Names are case sensitive.
    EXPECT_NE(Animator::StringToHash("Jump"), Animator::StringToHash("jump"));
    ASSERT_EQ(a->parameters().size(), 5u);
    // The list keeps the order of the JSON, where IsInWater is the second of five.
    EXPECT_EQ(a->parameters()[1].name, "IsInWater");
    EXPECT_EQ(a->parameters()[1].hash, Animator::StringToHash("IsInWater"));
    EXPECT_TRUE(a->HasParameter("Jump"));
    EXPECT_FALSE(a->HasParameter("Fly"));

    engine::LogCapture log;
    // Three misuses, each ending in a warning and no change: an unknown name, a setter of the
    // wrong type, and an unknown hash, for which only the number can be reported.
    a->SetBool("Fly", true);
    a->SetFloat("IsInWater", 1);
    a->SetTrigger(12345);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Animator on Anim: SetBool: no parameter \"Fly\""), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "parameter \"IsInWater\" is a Bool, not a Float"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SetTrigger: no parameter with hash 12345"), 1);
    EXPECT_TRUE(a->GetBool("IsInWater"));  // untouched by the mistyped call

    // Re-enabling starts over from the defaults and the default state.
    a->gameObject()->SetActive(false);
    // IsInWater was true and MoveSpeed was 2 before the object was switched off, so the values
    // below can only come from a reset.
    a->gameObject()->SetActive(true);
    EXPECT_FALSE(a->GetBool("IsInWater"));
    EXPECT_FLOAT_EQ(a->GetFloat("MoveSpeed"), 0.5f);
}

TEST(Animator, ATransitionConsumesTheTriggersItTested) {
    engine::Engine engine;
    auto controller = Controller(engine, kRunner);
    Animator* a = AnimatorWith(engine, controller.get());
    engine.Tick();
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetTrigger("Jump");
    a->SetTrigger("Unused");
    EXPECT_TRUE(a->IsTriggerSet("Jump"));
    // The trigger is still set after SetTrigger and is used up only here, when the graph steps and
    // takes the transition that tested it.
    engine.Tick();
    EXPECT_TRUE(a->IsInState("Jump"));
    EXPECT_EQ(a->CurrentStateHash(), Animator::StringToHash("Jump"));
    EXPECT_FALSE(a->IsTriggerSet("Jump"));
    EXPECT_TRUE(a->IsTriggerSet("Unused"));  // no transition tested it
    // Back to Idle at the jump's end (exit time 1): 0.5 s is 30 frames.
    engine.RunFrames(29);
    EXPECT_TRUE(a->IsInState("Jump"));
    // The frame that entered Jump added no time to it, so 29 further frames give exactly 29/30;
    // the thirtieth reaches 1 and leaves in the same step.
    EXPECT_NEAR(a->NormalizedTime(), 29 / 30.0f, 1e-4);
    engine.Tick();
    EXPECT_TRUE(a->IsInState("Idle"));
    // A trigger reset before the graph steps is never seen.
    a->SetTrigger("Jump");
    a->ResetTrigger("Jump");
    engine.Tick();
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST(Animator, ConditionsOnBoolsFloatsAndIntsAllMustHold) {
    engine::Engine engine;
    auto controller = Controller(engine, kRunner);
    Animator* a = AnimatorWith(engine, controller.get());
    a->SetBool("IsInWater", true);
    // 0.05 is below the threshold of 0.1, so one condition holds and the other does not.
    a->SetFloat("MoveSpeed", 0.05f);
    engine.Tick();
    EXPECT_TRUE(a->IsInState("Idle"));  // in water but too slow
    a->SetFloat("MoveSpeed", 1);
    engine.Tick();
    EXPECT_TRUE(a->IsInState("Swim"));
    engine.RunFrames(10);
    EXPECT_TRUE(a->IsInState("Swim"));  // a bool is not consumed
    a->SetBool("IsInWater", false);
    engine.Tick();
    EXPECT_TRUE(a->IsInState("Idle"));
    // "Any" leaves from every state; it does not restart the state it leads to.
    a->SetInteger("Lives", 0);
    // Lives stays 0 from here on, so the condition of the "Any" transition is true on each later
    // frame as well. If it could re-enter Dead, the state's time would keep going back to 0 and
    // never reach the 3/60 expected below.
    engine.Tick();
    EXPECT_TRUE(a->IsInState("Dead"));
    engine.RunFrames(3);
    EXPECT_NEAR(a->StateTime(), 3 / 60.0f, 1e-5);
}

TEST(Animator, AHideStateDeactivatesItsObjectAtItsEnd) {
    engine::Engine engine;
    auto controller = Controller(engine, R"({"type": "AnimatorController",
      "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "Hide", "type": "Trigger"}],
      "defaultState": "Hidden",
      "states": [{"name": "Hidden", "motion": {"kind": "Fade", "from": 0, "to": 0}, "duration": 0},
                 {"name": "Showing", "motion": {"kind": "Scale", "from": 0.5, "to": 1, "ease": "Back"}, "duration": 0.25},
                 {"name": "Shown", "duration": 0},
                 {"name": "Hiding", "motion": {"kind": "Fade", "from": 1, "to": 0}, "duration": 0.3,
                  "endEvent": "DisableNow"}],
      "transitions": [{"from": "Any", "to": "Showing", "conditions": [{"parameter": "Show", "mode": "If"}]},
                      {"from": "Showing", "to": "Shown", "hasExitTime": true},
                      {"from": "Any", "to": "Hiding", "conditions": [{"parameter": "Hide", "mode": "If"}]}]})");
    engine::GameObject* go = engine.CreateGameObject("Menu");
    // Keeps both components asleep until the controller and the listener are attached, so the end
    // of the very first state is also recorded.
    go->SetActive(false);
    auto* panel = go->AddComponent<Panel>();
    auto* a = go->AddComponent<Animator>();
    a->controller = controller.get();
    std::vector<std::string> ends;
    a->onStateEnd.Add([&](const std::string& s) { ends.push_back(s); });
    go->SetActive(true);
    a->SetTrigger("Show");
    engine.RunFrames(16);  // one frame to enter, 15 frames = 0.25 s of showing
    EXPECT_TRUE(a->IsInState("Shown"));
    a->SetTrigger("Hide");
    engine.Tick();
    ASSERT_TRUE(a->IsInState("Hiding"));
    engine.RunFrames(9);  // 0.15 s: half faded
    // Nine frames are 0.15 s of the 0.3 s fade from 1 to 0, hence 0.5.
    EXPECT_NEAR(a->Motion().alpha, 0.5f, 1e-4);
    EXPECT_TRUE(go->activeSelf());
    // Brings the total to 17 frames, about 0.283 s, one frame short of the end; the Tick below is
    // the eighteenth.
    engine.RunFrames(8);
    EXPECT_TRUE(go->activeSelf());
    engine.Tick();  // 0.3 s
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(panel->disabled, 1);
    // States without a duration report their end too, and do so once, although Hidden and Shown
    // have no exit transition of their own. Hiding is still reported although its end event
    // switches the object off.
    EXPECT_EQ(ends, (std::vector<std::string>{"Hidden", "Showing", "Shown", "Hiding"}));
    // Shown again later, it starts from its default state.
    go->SetActive(true);
    // Holds before any frame has run, so the reset happens on activation and not at the next step.
    EXPECT_TRUE(a->IsInState("Hidden"));
    engine::LogCapture log;
    // Hidden ends again in these frames but has no end event, so the panel must not be disabled a
    // second time and nothing may be logged.
    engine.RunFrames(2);
    EXPECT_EQ(panel->disabled, 1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Animator, LoopsWrapTheirMotionAndEndEachCycleAndUnscaledAnimatorsIgnoreTheTimeScale) {
    engine::Engine engine;
    auto controller = Controller(engine, kRunner);
    Animator* scaled = AnimatorWith(engine, controller.get(), "Scaled");
    // Both animators use the same controller, which also shows that time is kept per animator and
    // not in the shared asset.
    Animator* unscaled = AnimatorWith(engine, controller.get(), "Unscaled");
    unscaled->unscaledTime = true;
    int cycles = 0;
    scaled->onStateEnd.Add([&](const std::string& s) { cycles += s == "Idle"; });
    engine.RunFrames(75);  // 1.25 s of a 0.5 s loop
    EXPECT_EQ(cycles, 2);
    // Normalized time keeps counting across cycles: 1.25 s / 0.5 s = 2.5, with the whole part
    // giving the two finished cycles counted above.
    EXPECT_NEAR(scaled->NormalizedTime(), 2.5f, 1e-3);
    // Half-way through a Bob cycle at 2 Hz (t = 1.25 s): 2.5 cycles, the top of the bob.
    EXPECT_NEAR(scaled->Motion().position.y, 0.2f, 1e-3);
    engine.SetTimeScale(0);
    // Frames go on running at a time scale of 0. The 30 frames are 0.5 s of real time, one more
    // cycle for the unscaled animator only.
    engine.RunFrames(30);
    EXPECT_NEAR(scaled->NormalizedTime(), 2.5f, 1e-3);
    EXPECT_NEAR(unscaled->NormalizedTime(), 3.5f, 1e-3);
}

TEST(AnimatorMotion, EachKindProducesItsValues) {
    using K = engine::AnimatorMotion::Kind;
    // Evaluate takes both the seconds spent in the state and the progress u. Bob and Swim are
    // given seconds with u at 0, as they oscillate with time; Jump, FallOver, Shrink, Fade and
    // Scale are given u with seconds at 0, as they run once over the state. For example, FallOver
    // from 0 to 90 at u = 0.5 is 45 degrees about x, and Shrink at 0.25 leaves a scale of 0.75. An
    // empty expected value is the rest pose.
    const struct {
        K kind;
        float from, to, amplitude;
        float seconds, u;
        engine::MotionValues expected;
    } cases[] = {
        {K::None, 0, 1, 1, 0.3f, 0.3f, {}},
        {K::Bob, 0, 1, 0.5f, 0.25f, 0, {{0, 0.25f, 0}, {0, 0, 0}, {1, 1, 1}, 1}},  // 1 Hz: a quarter cycle
        {K::Swim, 0, 1, 10, 0.25f, 0, {{0, -0.5f, 0}, {0, 0, 10}, {1, 1, 1}, 1}},
        {K::Jump, 0, 1, 2, 0, 0.5f, {{0, 2, 0}, {0, 0, 0}, {1, 1, 1}, 1}},
        {K::Jump, 0, 1, 2, 0, 1, {}},
        {K::FallOver, 0, 90, 1, 0, 0.5f, {{0, 0, 0}, {45, 0, 0}, {1, 1, 1}, 1}},
        {K::Shrink, 0, 1, 1, 0, 0.25f, {{0, 0, 0}, {0, 0, 0}, {0.75f, 0.75f, 0.75f}, 1}},
        {K::Fade, 1, 0, 1, 0, 0.25f, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.75f}},
        {K::Scale, 0.5f, 1.5f, 1, 0, 2, {{0, 0, 0}, {0, 0, 0}, {1.5f, 1.5f, 1.5f}, 1}},  // clamped at the end
        {K::Shake, 0, 1, 1, 0.3f, 1, {}},  // faded out by the end
    };
    for (const auto& c : cases) {
        engine::AnimatorMotion m;
        // Set directly because no JSON is parsed here to fill it in.
        m.parsedKind = c.kind;
        m.from = c.from;
        m.to = c.to;
        m.amplitude = c.amplitude;
        // Given to each row, but only Swim's expected position shows it, as y = -0.5.
        m.depth = 0.5f;
        engine::MotionValues v = m.Evaluate(c.seconds, c.u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(v.position[i], c.expected.position[i], 1e-4) << int(c.kind);
            EXPECT_NEAR(v.rotation[i], c.expected.rotation[i], 1e-4) << int(c.kind);
            EXPECT_NEAR(v.scale[i], c.expected.scale[i], 1e-4) << int(c.kind);
        }
        EXPECT_NEAR(v.alpha, c.expected.alpha, 1e-4) << int(c.kind);
    }
    using E = engine::AnimatorMotion::Ease;
    EXPECT_GT(engine::AnimatorMotion::ApplyEase(E::Back, 0.8f), 1.0f);  // overshoots before settling
    EXPECT_FLOAT_EQ(engine::AnimatorMotion::ApplyEase(E::Back, 1), 1);
    EXPECT_FLOAT_EQ(engine::AnimatorMotion::ApplyEase(E::EaseInOut, 0.5f), 0.5f);
    // EaseIn is still slow at the midpoint, 0.5 * 0.5 = 0.25, whereas EaseInOut is symmetric and
    // passes through 0.5 there.
    EXPECT_FLOAT_EQ(engine::AnimatorMotion::ApplyEase(E::EaseIn, 0.5f), 0.25f);
}

TEST(AnimatorController, MalformedGraphsAreReportedWithTheirPlace) {
    engine::Engine engine;
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"states": []})", "states: a controller needs at least one state"},
        {R"({"parameters": [{"name": "A", "type": "Boolean"}], "states": [{"name": "S"}]})",
         "parameters[0]: unknown parameter type \"Boolean\""},
        {R"({"parameters": [{"name": "A"}, {"name": "A"}], "states": [{"name": "S"}]})",
         "parameters[1]: two parameters are named \"A\""},
        {R"({"states": [{"name": "S"}, {"name": "S"}]})", "states[1]: two states are named \"S\""},
        {R"({"states": [{"name": "S", "motion": {"kind": "Spin"}}]})", "unknown motion \"Spin\""},
        {R"({"states": [{"name": "S", "motion": {"ease": "Bounce"}}]})", "unknown ease \"Bounce\""},
        {R"({"states": [{"name": "S", "duration": -1}]})", "states[0]: duration must be 0 or more"},
        {R"({"states": [{"name": "S", "duration": 0, "loop": true}]})", "a looping state needs a duration"},
        {R"({"states": [{"name": "S"}], "defaultState": "T"})", "defaultState: no state \"T\""},
        {R"({"states": [{"name": "S"}], "transitions": [{"from": "X", "to": "S", "hasExitTime": true}]})",
         "transitions[0]: no state \"X\" to leave"},
        {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "Y", "hasExitTime": true}]})",
         "transitions[0]: no state \"Y\" to enter"},
        {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S"}]})",
         "transitions[0]: a transition needs conditions or an exit time"},
        {R"({"parameters": [{"name": "F", "type": "Float"}], "states": [{"name": "S"}],
             "transitions": [{"to": "S", "conditions": [{"parameter": "F", "mode": "If"}]}]})",
         "transitions[0]: conditions[0]: mode \"If\" does not apply to the Float parameter \"F\""},
        {R"({"states": [{"name": "S"}], "transitions": [{"to": "S", "conditions": [{"parameter": "G"}]}]})",
         "transitions[0]: conditions[0]: no parameter \"G\""},
    };
    for (const auto& c : cases) {
        engine::Json j = engine::Json::parse(c.json);
        // Added here so that the cases can leave it out. No expected type is passed to ParseAsset
        // below, so this entry is what names the type.
        j["type"] = "AnimatorController";
        std::vector<std::string> errors;
        auto asset = engine.GetAssets().ParseAsset(j, "animators/bad.json", nullptr, errors);
        EXPECT_EQ(asset, nullptr) << c.json;
        bool found = false;
        // One bad graph may produce several errors, so it is enough that one of them both starts
        // with the file name and contains the reason. The && is evaluated before |=, so the two
        // tests must hold for the same message.
        for (const auto& e : errors)
            found |= e.rfind("animators/bad.json: ", 0) == 0 && e.find(c.reason) != std::string::npos;
        EXPECT_TRUE(found) << c.json << "\n  got: " << (errors.empty() ? "nothing" : errors[0]);
    }
}

TEST(AnimatorController, TheGamesControllersLoad) {
    engine::Engine engine;
    for (const char* path : {"animators/runner.json", "animators/enemy.json", "animators/menu.json",
                             "animators/island.json", "animators/effect.json", "animators/camera.json",
                             "animators/counter.json", "animators/section_marker.json"}) {
        // A new capture for each path, so a message is blamed on the controller that caused it.
        engine::LogCapture log;
        EXPECT_NE(engine.GetAssets().Load<AnimatorController>(path), nullptr) << path;
        // The text after << is evaluated only on failure, when there is at least one entry, so
        // front() is never called on an empty list.
        EXPECT_TRUE(log.Entries().empty()) << path << ": " << log.Entries().front().message;
    }
}

}  // namespace
