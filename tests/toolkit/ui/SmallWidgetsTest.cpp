// The toggle's off graphic, the best-score panel and the frame-rate counter.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "toolkit/ui/FpsCounter.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIBestScorePanel.h"
#include "toolkit/ui/UIToggleOffGraphic.h"

namespace {

TEST(UIToggleOffGraphicTest, ShowsItsGraphicExactlyWhileTheToggleIsOff) {
    engine::Engine engine;
    engine::GameObject* go = engine.CreateGameObject("Toggle");
    // The object stays inactive until offGraphic is set, so that the follower's first look at the
    // toggle, on activation, already has a graphic to switch.
    go->SetActive(false);
    auto* toggle = go->AddComponent<engine::Toggle>();
    // No change event is raised here, so the first expectation below rests on the follower reading
    // the toggle's state and not on a notification.
    toggle->SetIsOnWithoutNotify(false);
    auto* off = engine.CreateGameObject("Off", go->transform())->AddComponent<engine::UIImage>();
    auto* follower = go->AddComponent<Tessel::UIToggleOffGraphic>();
    follower->offGraphic.Reset(off);
    go->SetActive(true);
    EXPECT_TRUE(off->gameObject()->activeSelf());
    toggle->SetIsOn(true);
    EXPECT_FALSE(off->gameObject()->activeSelf());
    toggle->SetIsOn(false);
    EXPECT_TRUE(off->gameObject()->activeSelf());
}

TEST(UIBestScorePanelTest, MovesToTheWorldPositionAndShowsTheScoreAtOnce) {
    engine::Engine engine;
    engine::GameObject* go = engine.CreateGameObject("Best");
    auto* label = go->AddComponent<engine::Label>();
    auto* counter = go->AddComponent<Tessel::UI::UIIncrementableCounter>();
    // The label is added before the wrapper because the wrapper searches for labels at its
    // creation.
    counter->text.Reset(go->AddComponent<TextWrapper>());
    counter->incDuration = 1.0f;
    auto* panel = go->AddComponent<UIBestScorePanel>();
    panel->scoreCounter.Reset(counter);
    // No frame runs after Setup, so despite the one-second count duration the value and the label
    // must already be final when checked.
    panel->Setup({1, 2, 3}, 4321);
    EXPECT_EQ(go->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(counter->currentValue(), 4321);
    EXPECT_EQ(label->text(), "4321");
}

TEST(FpsCounterTest, ShowsTheWholeRateAboutOncePerRefreshAndNothingWhileHidden) {
    engine::Engine engine;
    engine::GameObject* go = engine.CreateGameObject("Fps");
    auto* label = go->AddComponent<engine::Label>();
    auto* fps = go->AddComponent<Tessel::FpsCounter>();
    fps->targetText.Reset(go->AddComponent<TextWrapper>());
    fps->startVisible = true;
    // At 60 frames a second 59 frames are about 0.98 s, just short of the first refresh; three
    // more bring it to 62 frames, about 1.03 s.
    engine.RunFrames(59);
    EXPECT_EQ(label->text(), "");
    engine.RunFrames(3);
    EXPECT_EQ(label->text(), "60");
    // Emptying the label makes the next write visible, since the rate shown would be "60" again.
    // The following 55 frames end at frame 117, before the second refresh, and 8 more pass it.
    label->SetText("");
    engine.RunFrames(55);
    EXPECT_EQ(label->text(), "");  // not renewed before a second has passed
    engine.RunFrames(8);
    EXPECT_EQ(label->text(), "60");

    engine::GameObject* hiddenGo = engine.CreateGameObject("Hidden");
    auto* hiddenLabel = hiddenGo->AddComponent<engine::Label>();
    auto* hidden = hiddenGo->AddComponent<Tessel::FpsCounter>();
    hidden->targetText.Reset(hiddenGo->AddComponent<TextWrapper>());
    // startVisible is left at its default here, so the counter deactivates its own object, and 150
    // frames, 2.5 s, write nothing.
    engine.RunFrames(150);
    EXPECT_FALSE(hiddenGo->activeSelf());
    EXPECT_EQ(hiddenLabel->text(), "");
    hidden->ToggleVisibility();
    engine.RunFrames(62);
    EXPECT_EQ(hiddenLabel->text(), "60");
}

}  // namespace
