/*
 * Plays scripts of timed finger keys through a fresh engine's input and checks the touch that
 * every frame shows. Begin, Move and End fill a script, Play starts it and returns the handle that
 * IsPlaying and Stop take, and its touches appear only as frames run, so touches are read after
 * Tick or RunFrames. On the default clock key times are seconds and the tests tick 0.1 at a time;
 * with ScriptClock::Frames a key at n belongs to frame n, counted from 0. The last test runs no
 * engine and looks at the stored keys and the log instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

using engine::ScriptClock;
using engine::ScriptedInput;
using engine::TouchPhase;

TEST(ScriptedInput, InSecondsAFingerGlidesOneStepPerFrameAndEndsOnTime) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    ScriptedInput script;
    // Move's time is when the finger arrives, so it covers 300 pixels in 0.5 s, or 60 in each 0.1
    // s frame. End shares that time and takes no position: the finger lifts where the move left
    // it.
    script.Begin(0, {0, 100}).Move(0.5, {300, 100}).End(0.5);
    int handle = input.Play(script);
    EXPECT_TRUE(input.IsPlaying(handle));

    std::vector<float> xs;
    std::vector<TouchPhase> phases;
    for (int f = 0; f < 6; ++f) {
        engine.Tick(0.1f);
        ASSERT_EQ(input.touchCount(), 1) << "frame " << f;
        xs.push_back(input.GetTouch(0).position.x);
        phases.push_back(input.GetTouch(0).phase);
    }
    ASSERT_EQ(xs.size(), 6u);
    const float expected[] = {0, 60, 120, 180, 240, 300};
    for (int f = 0; f < 6; ++f) EXPECT_NEAR(xs[size_t(f)], expected[f], 1e-3) << "frame " << f;
    // Move and End both fall due in the sixth frame, and Ended is the phase that shows.
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}));
    // The Ended frame still carries the last step of the glide, 300 - 240.
    EXPECT_NEAR(input.GetTouch(0).deltaPosition.x, 60, 1e-3);
    // The script is over in the frame that applies its last key, while its touch stays readable
    // until the next Tick.
    EXPECT_FALSE(input.IsPlaying(handle));
    engine.Tick(0.1f);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(ScriptedInput, SecondsAreUnscaledAndCountFromTheFirstFramePlayed) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    engine.RunFrames(3);  // time before the script starts does not count
    // Scaled time stands still from here on, so the script can only advance on unscaled time.
    engine.SetTimeScale(0);
    ScriptedInput script;
    script.Begin(0.25, {1, 1}).End(0.5);
    input.Play(script);
    std::vector<int> counts;
    for (int f = 0; f < 8; ++f) {
        engine.Tick(0.1f);
        // -1 marks a frame without a touch, where GetTouch(0) would be out of range.
        counts.push_back(input.touchCount() ? int(input.GetTouch(0).phase) : -1);
    }
    // Frame f reads f * 0.1 s: Begin fires at 0.3, End at 0.5.
    const int B = int(TouchPhase::Began), S = int(TouchPhase::Stationary), E = int(TouchPhase::Ended);
    EXPECT_EQ(counts, (std::vector<int>{-1, -1, -1, B, S, E, -1, -1}));
}

TEST(ScriptedInput, TwoFingersOfOneScriptAreSeparateTouches) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    ScriptedInput script(ScriptClock::Frames);
    // Keys of both fingers go in by time, and the last argument names the finger. Finger 0 is down
    // in frames 0 to 2, finger 1 in frames 1 to 3.
    script.Begin(0, {10, 10}, 0).Begin(1, {90, 90}, 1).End(2, 0).End(3, 1);
    input.Play(script);
    engine.Tick();
    engine.Tick();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(90, 90));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    engine.Tick();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    engine.Tick();
    // Finger 0's touch is gone, so finger 1 is now read at index 0.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(ScriptedInput, StoppingAScriptCancelsItsFingerInTheNextFrame) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    ScriptedInput script(ScriptClock::Frames);
    // The glide covers 10 pixels a frame, so after three frames the finger is at x = 25 and the
    // stop comes in mid-move.
    script.Begin(0, {5, 5}).Move(10, {105, 5}).End(11);
    int handle = input.Play(script);
    engine.RunFrames(3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    input.Stop(handle);
    EXPECT_FALSE(input.IsPlaying(handle));
    engine.Tick();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    engine.Tick();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(ScriptedInput, AFingerLeftDownAtTheEndStaysDownUntilStopped) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    ScriptedInput script(ScriptClock::Frames);
    script.Begin(0, {5, 5});
    int handle = input.Play(script);
    engine.RunFrames(4);
    // Having no keys left ends the playing, not the touch; the handle must still work for Stop
    // below.
    EXPECT_FALSE(input.IsPlaying(handle));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.Stop(handle);
    engine.Tick();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(ScriptedInput, KeysThatBreakAFingersOrderAreLoggedAndLeftOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string what;
        std::function<void(ScriptedInput&)> add;
    };
    const std::vector<Case> cases = {
        {"a move before the finger is down",
         [](ScriptedInput& s) {
             s.Move(1, {1, 1});
         }},
        {"an end before the finger is down", [](ScriptedInput& s) { s.End(1); }},
        {"a second begin while down",
         [](ScriptedInput& s) {
             s.Begin(0, {0, 0}).Begin(1, {1, 1});
         }},
        {"a key earlier than the previous one",
         [](ScriptedInput& s) {
             s.Begin(2, {0, 0}).Move(1, {1, 1});
         }},
        {"a negative time",
         [](ScriptedInput& s) {
             s.Begin(-1, {0, 0});
         }},
        {"a position that is not a number",
         [nan](ScriptedInput& s) {
             s.Begin(0, {nan, 0});
         }},
        {"a time that is not finite",
         [](ScriptedInput& s) {
             s.Begin(INFINITY, {0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case starts its count at zero, so one case's error cannot satisfy
        // the next.
        engine::LogCapture log;
        ScriptedInput s;
        c.add(s);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "ScriptedInput: key"), 1);
        // Where the first key is valid it stays and just the second is refused, hence up to one
        // key.
        EXPECT_LE(s.Keys().size(), 1u);
    }
    // Other fingers are independent: finger 1 may begin while finger 0 is down.
    engine::LogCapture log;
    ScriptedInput s;
    // Equal times are in order, and finger 0 may begin again at 2 because it ended at 1. The
    // duration is the last key's time.
    s.Begin(0, {0, 0}, 0).Begin(0, {5, 5}, 1).End(1, 0).Begin(2, {0, 0}, 0);
    EXPECT_EQ(s.Keys().size(), 4u);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(s.Duration(), 2.0);
}

}  // namespace
