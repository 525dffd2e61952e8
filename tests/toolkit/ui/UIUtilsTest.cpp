#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "toolkit/ui/UIUtils.h"

namespace {

using Tessel::UI::ScreenRect;
using Tessel::UI::UIHitKind;
using Tessel::UI::UIUtils;

TEST(UIUtilsIsInputBlocked, PointsOverAButtonOrABlockerAreBlocked) {
    engine::Engine engine;
    UIUtils::AddHitArea(engine, {{0, 0}, {100, 50}}, UIHitKind::Button);  // a paint button, bottom-left
    UIUtils::AddHitArea(engine, {{300, 400}, {200, 300}}, UIHitKind::InputBlocker);  // corners swapped
    struct Case {
        glm::vec2 point;
        bool blocked;
    };
    const std::vector<Case> cases = {
        {{0, 0}, true},      {{99.5f, 49.5f}, true}, {{100, 10}, false},  // the far edges are outside
        {{10, 50}, false},   {{250, 350}, true},     {{200, 300}, true},
        {{300, 350}, false}, {{150, 200}, false},    {{-1, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("point (" + std::to_string(c.point.x) + ", " + std::to_string(c.point.y) + ")");
        EXPECT_EQ(UIUtils::IsInputBlocked(engine, c.point), c.blocked);
    }
}

TEST(UIUtilsIsInputBlocked, ARemovedAreaNoLongerBlocksButAnOverlappingOneStillDoes) {
    engine::Engine engine;
    int button = UIUtils::AddHitArea(engine, {{0, 0}, {100, 100}}, UIHitKind::Button);
    int blocker = UIUtils::AddHitArea(engine, {{50, 50}, {150, 150}}, UIHitKind::InputBlocker);
    EXPECT_GT(button, 0);
    EXPECT_NE(button, blocker);
    EXPECT_TRUE(UIUtils::RemoveHitArea(engine, button));
    EXPECT_FALSE(UIUtils::IsInputBlocked(engine, {20, 20}));
    EXPECT_TRUE(UIUtils::IsInputBlocked(engine, {75, 75}));  // still under the blocker
    EXPECT_TRUE(UIUtils::RemoveHitArea(engine, blocker));
    EXPECT_FALSE(UIUtils::IsInputBlocked(engine, {75, 75}));

    engine::LogCapture log;
    EXPECT_FALSE(UIUtils::RemoveHitArea(engine, blocker));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no hit area with id"), 1);
}

TEST(UIUtilsIsInputBlocked, EachEngineHasItsOwnAreas) {
    engine::Engine engine, other;
    UIUtils::AddHitArea(engine, {{0, 0}, {100, 100}}, UIHitKind::Button);
    EXPECT_TRUE(UIUtils::IsInputBlocked(engine, {10, 10}));
    EXPECT_FALSE(UIUtils::IsInputBlocked(other, {10, 10}));
    engine::Engine fresh;
    EXPECT_FALSE(UIUtils::IsInputBlocked(fresh, {10, 10}));
}

TEST(UIUtilsIsInputBlocked, ARectangleWithANonFiniteCornerIsRefused) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_EQ(UIUtils::AddHitArea(engine, {{0, 0}, {NAN, 10}}, UIHitKind::Button), 0);
    EXPECT_EQ(UIUtils::AddHitArea(engine, {{-INFINITY, 0}, {10, 10}}, UIHitKind::InputBlocker), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "non-finite corner"), 2);
    EXPECT_FALSE(UIUtils::IsInputBlocked(engine, {5, 5}));
}

}  // namespace
