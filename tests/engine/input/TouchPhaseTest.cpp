/*
 * Checks the phase, position and delta that touches show in each frame when input comes from the
 * mouse, from fingers or from a script. Events go in through Feed and show after the next Tick, so
 * a test feeds, ticks and then reads. Record runs that loop and keeps touch 0 of every frame, and
 * ExpectSeen compares the result with a table, which lets one table judge all three sources. Tests
 * that look at several touches, or at keys, feed and tick by hand. Each test or block builds its
 * own Engine, so no held touch carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Asserts.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::TouchPhase;

// What one frame showed: the number of all touches, and the values of touch 0 copied out before
// the next Tick changes them. With a count of 0 the other fields are only fillers.
struct Seen {
    int count;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
};

// Runs `frames` frames, calling `feed(frame)` before each, and records touch 0.
std::vector<Seen> Record(engine::Engine& engine, int frames, const std::function<void(int)>& feed) {
    auto& input = engine.Get<engine::Input>();
    std::vector<Seen> seen;
    for (int f = 0; f < frames; ++f) {
        feed(f);
        engine.Tick();
        // A frame without touches still gets an entry, so that an index in the result is the frame
        // number. GetTouch(0) would assert here.
        if (input.touchCount() == 0)
            seen.push_back({0, TouchPhase::Canceled, {}, {}});
        else
            seen.push_back({input.touchCount(), input.GetTouch(0).phase, input.GetTouch(0).position,
                            input.GetTouch(0).deltaPosition});
    }
    return seen;
}

void ExpectSeen(const std::vector<Seen>& actual, const std::vector<Seen>& expected, const std::string& how) {
    // The loop below indexes both lists by the expected size. A failed ASSERT leaves this function
    // only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t f = 0; f < expected.size(); ++f) {
        SCOPED_TRACE(how + ", frame " + std::to_string(f));
        EXPECT_EQ(actual[f].count, expected[f].count);
        // The fillers of an empty frame are not compared, so a table may write {} where Record
        // stores Canceled.
        if (expected[f].count == 0) continue;
        EXPECT_EQ(actual[f].phase, expected[f].phase);
        EXPECT_EQ(actual[f].position, expected[f].position);
        EXPECT_EQ(actual[f].delta, expected[f].delta);
    }
}

// Press at (10, 20), move to (30, 20), hold two frames, release, then nothing.
const std::vector<Seen> kPressMoveHoldRelease = {
    {1, TouchPhase::Began, {10, 20}, {0, 0}},      {1, TouchPhase::Moved, {30, 20}, {20, 0}},
    {1, TouchPhase::Stationary, {30, 20}, {0, 0}}, {1, TouchPhase::Stationary, {30, 20}, {0, 0}},
    {1, TouchPhase::Ended, {30, 20}, {0, 0}},      {0, TouchPhase::Canceled, {}, {}},
};

TEST(TouchPhases, PressMoveHoldReleaseReadsTheSameFromMouseFingerAndScript) {
    {
        engine::Engine engine;
        auto& input = engine.Get<engine::Input>();
        std::vector<int> downs, helds, ups;
        auto seen = Record(engine, 6, [&](int f) {
            // The callback runs before the Tick, so the buttons read here are those of frame f -
            // 1, and at f = 0 there is no frame to read yet. The last call, f = 5, reads frame 4,
            // the one with the release.
            if (f > 0) {
                if (input.GetMouseButtonDown(0)) downs.push_back(f - 1);
                if (input.GetMouseButton(0)) helds.push_back(f - 1);
                if (input.GetMouseButtonUp(0)) ups.push_back(f - 1);
            }
            if (f == 0) input.Feed(InputEvent::MouseButton(true, 0, {10, 20}));
            if (f == 1) input.Feed(InputEvent::MouseMove({30, 20}));
            if (f == 4) input.Feed(InputEvent::MouseButton(false, 0, {30, 20}));
        });
        ExpectSeen(seen, kPressMoveHoldRelease, "mouse");
        EXPECT_EQ(downs, (std::vector<int>{0}));
        // The press frame counts as held and the release frame does not: down in 0, held in 0 to
        // 3, up in 4.
        EXPECT_EQ(helds, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(ups, (std::vector<int>{4}));
    }
    {
        engine::Engine engine;
        auto& input = engine.Get<engine::Input>();
        auto seen = Record(engine, 6, [&](int f) {
            // 7 is the id the event source gives the finger; move and up must repeat it to reach
            // the same touch.
            if (f == 0) input.Feed(InputEvent::Touch(InputEventType::TouchDown, 7, {10, 20}));
            if (f == 1) input.Feed(InputEvent::Touch(InputEventType::TouchMove, 7, {30, 20}));
            if (f == 4) input.Feed(InputEvent::Touch(InputEventType::TouchUp, 7, {30, 20}));
        });
        ExpectSeen(seen, kPressMoveHoldRelease, "finger");
        EXPECT_FALSE(input.GetMouseButton(0));
        EXPECT_EQ(input.mousePosition(), glm::vec2(30, 20));  // the pointer followed the finger
    }
    {
        engine::Engine engine;
        auto& input = engine.Get<engine::Input>();
        engine::ScriptedInput script(engine::ScriptClock::Frames);
        // The move at 3 repeats the position of the move at 1, so the glide between them covers no
        // distance and frames 2 and 3 read Stationary.
        script.Begin(0, {10, 20}).Move(1, {30, 20}).Move(3, {30, 20}).End(4);
        input.Play(script);
        ExpectSeen(Record(engine, 6, [](int) {}), kPressMoveHoldRelease, "script");
    }
}

// A touch has one phase per frame, so when press and release arrive before the same Tick the
// release waits for the next frame. Code that reads touches once a frame then sees both the start
// and the end of a quick tap.
TEST(TouchPhases, ATapWithinOneFrameShowsBeganThenEndedInTheNextFrame) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    input.Feed(InputEvent::MouseButton(true, 0, {5, 5}));
    input.Feed(InputEvent::MouseMove({8, 5}));
    input.Feed(InputEvent::MouseButton(false, 0, {8, 5}));
    input.Feed(InputEvent::Touch(InputEventType::TouchDown, 1, {50, 50}));
    input.Feed(InputEvent::Touch(InputEventType::TouchUp, 1, {50, 60}));
    engine.Tick();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The mouse moved before it was released, so that move is already part of the Began frame.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(8, 5));
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    // The finger's new position came with its lift, and it is held back together with the lift:
    // (50, 60) and the delta of 10 show in the Ended frame.
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(50, 50));
    // The buttons themselves are plain edges: down and up both in the frame they happened.
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));

    engine.Tick();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(50, 60));
    EXPECT_EQ(input.GetTouch(1).deltaPosition, glm::vec2(0, 10));
    // Only the touch's end was delayed; the button edges last for the single frame in which they
    // were fed.
    EXPECT_FALSE(input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0));

    engine.Tick();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(TouchPhases, FingersKeepTheirIdsAndTheLowestFreeIdIsReused) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    // 100, 200 and 300 are ids of the event source. Readers get small fingerIds instead, handed
    // out from 0.
    input.Feed(InputEvent::Touch(InputEventType::TouchDown, 100, {1, 1}));
    engine.Tick();
    input.Feed(InputEvent::Touch(InputEventType::TouchDown, 200, {2, 2}));
    engine.Tick();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

    input.Feed(InputEvent::Touch(InputEventType::TouchUp, 100, {1, 1}));
    engine.Tick();
    // A lifted finger keeps its index and its fingerId for the frame that shows Ended. Both are
    // given up in the next one.
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    // The new finger takes fingerId 0, free again since the lift, but is listed after the finger
    // that was already down. An index is therefore no way to follow a finger across frames; the
    // fingerId is.
    input.Feed(InputEvent::Touch(InputEventType::TouchDown, 300, {3, 3}));
    engine.Tick();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);  // the remaining finger moved to index 0
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
    EXPECT_EQ(input.mousePosition(), glm::vec2(2, 2));  // the pointer follows touch 0
}

TEST(TouchPhases, ACancelledTouchShowsCanceledForOneFrameAndLaterEventsOfItAreDropped) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    auto seen = Record(engine, 4, [&](int f) {
        if (f == 0) input.Feed(InputEvent::Touch(InputEventType::TouchDown, 1, {10, 10}));
        // The cancel's own position still counts: the touch ends at x = 12 with a delta of 2.
        if (f == 1) input.Feed(InputEvent::Touch(InputEventType::TouchCancel, 1, {12, 10}));
        if (f == 2) {
            // No touch is down for id 1 any more, and neither event may start one, so frames 2 and
            // 3 stay empty.
            input.Feed(InputEvent::Touch(InputEventType::TouchMove, 1, {40, 10}));
            input.Feed(InputEvent::Touch(InputEventType::TouchUp, 1, {40, 10}));
        }
    });
    ExpectSeen(seen,
               {{1, TouchPhase::Began, {10, 10}, {0, 0}},
                {1, TouchPhase::Canceled, {12, 10}, {2, 0}},
                {0, {}, {}, {}},
                {0, {}, {}, {}}},
               "cancel");
}

// No finger is down, so index 0 is as much out of range as -3. Each call must assert once and
// still return a touch that can be read, with fingerId -1, which no real finger has in these
// tests.
TEST(TouchPhases, ABadTouchIndexAssertsAndReadsAsACancelledTouch) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    engine.Tick();
    const engine::Touch* t = nullptr;
    std::vector<std::string> asserts = testsupport::AssertsDuring([&] {
        t = &input.GetTouch(0);
        input.GetTouch(-3);
    });
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Canceled);
    EXPECT_EQ(t->fingerId, -1);
    // Stops the test before asserts[1] is read from a list that is too short.
    ASSERT_EQ(asserts.size(), 2u);
    EXPECT_NE(asserts[1].find("out of range"), std::string::npos) << asserts[1];
}

TEST(TouchPhases, LosingFocusReleasesHeldButtonsAndKeys) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    input.Feed(InputEvent::MouseButton(true, 0, {4, 4}));
    input.Feed(InputEvent::Key(true, engine::KeyCode::W));
    engine.Tick();
    // No Tick follows this press before ReleaseAll, so it is still waiting when everything is
    // released. It has to be let go as well, or LeftArrow would stay held with no key-up to come.
    input.Feed(InputEvent::Key(true, engine::KeyCode::LeftArrow));  // pressed just before focus went
    input.ReleaseAll();
    engine.Tick();
    // The releases show as ordinary up edges in the next frame, so code waiting for a button or
    // key to go up still gets its signal.
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetKeyUp(engine::KeyCode::W));
    EXPECT_TRUE(input.GetKeyUp(engine::KeyCode::LeftArrow));
    EXPECT_FALSE(input.GetKey(engine::KeyCode::LeftArrow));
    // The mouse's touch is cancelled, not lifted: the stroke it made is abandoned.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // With W and LeftArrow released, neither axis may keep a value from them.
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

}  // namespace
