/*
 * Checks how Input turns fed events into per-frame state: held keys, press and release edges,
 * axes, wheel movement and mouse buttons. Events passed to Feed are taken up by the next Tick, and
 * the values read after that tick describe the frame just run. Edges and scroll last for that one
 * frame, whereas held state stays until a release event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

using engine::InputEvent;
using engine::KeyCode;

struct Edges {
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};

// Gathers the three key queries into one value so that a test can compare a whole frame at once.
Edges Read(const engine::Input& input, KeyCode k) {
    return {input.GetKey(k), input.GetKeyDown(k), input.GetKeyUp(k)};
}

TEST(Keys, DownAndUpEdgesLastExactlyOneFrame) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    std::vector<Edges> seen;
    // Frames 2 and 5 feed nothing: the key stays held through the first and up through the second.
    for (int f = 0; f < 6; ++f) {
        if (f == 0) input.Feed(InputEvent::Key(true, KeyCode::Escape));
        if (f == 1) input.Feed(InputEvent::Key(true, KeyCode::Escape));  // auto-repeat: no new edge
        if (f == 3) input.Feed(InputEvent::Key(false, KeyCode::Escape));
        if (f == 4) input.Feed(InputEvent::Key(false, KeyCode::Escape));  // already up: no new edge
        engine.Tick();
        seen.push_back(Read(input, KeyCode::Escape));
    }
    EXPECT_EQ(seen, (std::vector<Edges>{{true, true, false},
                                        {true, false, false},
                                        {true, false, false},
                                        {false, false, true},
                                        {false, false, false},
                                        {false, false, false}}));
    EXPECT_EQ(Read(input, KeyCode::Q), (Edges{false, false, false}));
}

TEST(Keys, APressAndReleaseWithinOneFrameShowBothEdgesInThatFrame) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    input.Feed(InputEvent::Key(true, KeyCode::R));
    input.Feed(InputEvent::Key(false, KeyCode::R));
    engine.Tick();
    // The key is already up when read, so held is false, yet neither edge is lost.
    EXPECT_EQ(Read(input, KeyCode::R), (Edges{false, true, true}));
    engine.Tick();
    EXPECT_EQ(Read(input, KeyCode::R), (Edges{false, false, false}));
}

TEST(Keys, KeyCodesOutsideTheEnumerationAreIgnored) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    input.Feed(InputEvent::Key(true, KeyCode::None));
    // Values cast from outside the enumeration are dropped when fed and read as not pressed.
    input.Feed(InputEvent::Key(true, KeyCode(9999)));
    engine.Tick();
    EXPECT_FALSE(input.GetKey(KeyCode::None));
    EXPECT_FALSE(input.GetKeyDown(KeyCode(9999)));
    EXPECT_FALSE(input.GetKey(KeyCode(-1)));
}

TEST(Axes, ArrowKeysAndWasdDriveHorizontalAndVertical) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::LeftArrow, KeyCode::D}, 0, 0},   // opposite keys cancel out
        {{KeyCode::RightArrow, KeyCode::D}, 1, 0},  // the same side twice is still 1
        {{KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::S, KeyCode::LeftArrow}, -1, -1},
        {{KeyCode::Q, KeyCode::Space}, 0, 0},
    };
    // A new engine for each case keeps the keys of one set out of the next.
    for (const Case& c : cases) {
        engine::Engine engine;
        auto& input = engine.Get<engine::Input>();
        for (KeyCode k : c.held) input.Feed(InputEvent::Key(true, k));
        engine.Tick();
        SCOPED_TRACE("keys held: " + std::to_string(c.held.size()) + ", expected (" +
                     std::to_string(c.horizontal) + ", " + std::to_string(c.vertical) + ")");
        // Exact comparison works because the axes jump straight to -1, 0 or 1 in the first frame,
        // with no smoothing.
        EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(input.GetAxis("Vertical"), c.vertical);
        // Releasing the same keys must bring both axes back to 0 within one tick.
        for (KeyCode k : c.held) input.Feed(InputEvent::Key(false, k));
        engine.Tick();
        EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
        EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    }
}

TEST(Axes, AnUnknownAxisReadsZeroAndWarnsOnce) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    engine::LogCapture log;
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.GetAxis("horizontal"), 0.0f);  // names are case-sensitive
    // The warning is given once per name: two reads of "Mouse X" log one, and the lower-case name
    // logs its own.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"Mouse X\""), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"horizontal\""), 1);
}

TEST(MouseWheel, ScrollAddsUpWithinAFrameAndLastsOneFrame) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    input.Feed(InputEvent::Wheel({0, 1}));
    input.Feed(InputEvent::Wheel({0.5f, 2}));
    engine.Tick();
    // Deltas add up per component: 0 + 0.5 and 1 + 2.
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.5f, 3));
    engine.Tick();
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0, 0));
}

TEST(MouseButtons, RightAndMiddleButtonsHaveEdgesButNoTouch) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    input.Feed(InputEvent::MouseButton(true, 1, {3, 4}));
    input.Feed(InputEvent::MouseButton(true, 2, {3, 4}));
    input.Feed(InputEvent::MouseButton(true, 7, {3, 4}));  // no such button
    engine.Tick();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(2));
    // Button 7 reads as not pressed although a press was fed for it.
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_FALSE(input.GetMouseButton(0));
    // Buttons 1 and 2 produce no touch, while the pointer position is still updated.
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.mousePosition(), glm::vec2(3, 4));
}

}  // namespace
