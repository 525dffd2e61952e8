/*
 * Presses a hold button through simulated taps of different lengths and time scales, and checks
 * that onHold is raised once when the press outlasts holdDuration in game time, and not at all
 * otherwise.
 */
#include <gtest/gtest.h>

#include "engine/ui/UITestSupport.h"
#include "toolkit/ui/UIHoldButton.h"

namespace {

TEST(UIHoldButton, APressLongerThanTheHoldDurationRaisesOnHoldOnceAShorterOneNothing) {
    engine::Engine engine;  // 60 frames a second
    engine::GameObject* root = ui_test::MakeCanvas(engine)->gameObject();
    auto* hold = ui_test::AddImage(root, "Hold", {{100, 100}, {300, 300}})
                     ->gameObject()
                     ->AddComponent<Tessel::UI::UIHoldButton>();
    hold->holdDuration = 0.5f;
    int holds = 0;
    hold->onHold.Add([&] { ++holds; });
    struct Case {
        const char* what;
        int frames;
        float timeScale;
        int holds;
    };
    // Game time is frames / 60 * timeScale: 50 frames at half speed give about 0.42 s, short of
    // the 0.5 s needed.
    const Case cases[] = {
        {"released at 0.25 s", 15, 1, 0},
        {"held 1 s (twice as long)", 60, 1, 1},
        {"held 50 frames at half speed: under 0.5 s of game time", 50, 0.5f, 0},
        {"held with time stopped", 120, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        holds = 0;
        engine.SetTimeScale(c.timeScale);
        ui_test::Tap(engine, {200, 200}, c.frames);
        EXPECT_EQ(holds, c.holds);
        // A negative holdTime means no press is running; each release must restore it, whether or
        // not the hold was reached.
        EXPECT_EQ(hold->holdTime, -1.0f);
    }
}

}  // namespace
