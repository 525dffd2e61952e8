// The in-game display's input buttons and hand hint in the shipped scene: each input
// tuning, the paint and erase alternation, a press on a button that never reaches the
// ground, the display's showing and hiding with play, and the hand following the finger.
#include <gtest/gtest.h>

#include "engine/reflect/Assets.h"
#include "engine/render/Animator.h"
#include "game/core/ProgressionDef.h"
#include "game/ground/Paintable.h"
#include "game/ground/PaintableTiled.h"
#include "game/input/Player.h"
#include "game/screens/UIDisplayOnTouch.h"
#include "game/screens/UIHud.h"
#include "game/support/HudScene.h"

namespace {

using screens_testing::HudSceneTest;

constexpr const char* kPaint = "UI/CoreGame/Hud/PaintButton";
constexpr const char* kErase = "UI/CoreGame/Hud/EraseButton";

class UIHudTest : public HudSceneTest {
protected:
    UIHud* Hud() { return Find("UI/CoreGame/Hud")->GetComponent<UIHud>(); }
    Player* CurrentPlayer() { return Core().CurrentPlayer()->GetComponent<Player>(); }
    // "P" paint button shown, "E" erase button shown, then the player's brush.
    std::string Buttons() {
        std::string s;
        if (Find(kPaint)->activeInHierarchy()) s += "P";
        if (Find(kErase)->activeInHierarchy()) s += "E";
        return s + (CurrentPlayer()->currentColor.a > 0 ? " painting" : " erasing");
    }
    // The paint amount of every vertex of the current section's ground.
    long GroundPaint() {
        long sum = 0;
        PaintableTiled* ground = CurrentPlayer()->paintable.Get();
        for (Paintable* tile : ground->gameObject()->GetComponentsInChildren<Paintable>())
            for (engine::Color32 c : tile->VertColors()) sum += c.a;
        return sum;
    }
};

TEST_F(UIHudTest, EachInputTuningShowsItsButtonsWhenPlayStarts) {
    struct Case {
        bool isInputButton, showInputButton;
        const char* shown;  // after Go, with the player switched to erasing beforehand
    } cases[] = {
        {true, true, "E painting"},  // the erase button to switch; the player paints first
        {true, false, " painting"},  // always painting, no button
        {false, true, " erasing"},   // the ground chooses; the player's brush is left alone
        {false, false, " erasing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "isInputButton " << c.isInputButton << ", showInputButton " << c.showInputButton);
        StartHudScene([&](CoreDef& def) {
            def.isInputButton = c.isInputButton;
            def.showInputButton = c.showInputButton;
        });
        EXPECT_FALSE(Find("UI/CoreGame/Hud")->activeInHierarchy());  // hidden at the menu
        CurrentPlayer()->UnpaintMode();
        Core().Go();
        GetEngine().RunFrames(1);
        EXPECT_TRUE(Find("UI/CoreGame/Hud")->activeInHierarchy());
        EXPECT_EQ(Buttons(), c.shown);
    }
}

TEST_F(UIHudTest, PressingTheButtonsAlternatesThemAndNeverTouchesTheGround) {
    StartHudScene([](CoreDef& def) {
        def.isInputButton = true;
        def.showInputButton = true;
    });
    Core().Go();
    GetEngine().RunFrames(20);  // the display's show animation has ended
    const long ground = GroundPaint();
    ASSERT_EQ(Centre(kPaint), Centre(kErase));  // one place, the mode it switches to
    const glm::vec2 button = Centre(kErase);
    EXPECT_EQ(Buttons(), "E painting");

    // A press held on the button and dragged away: no stroke, no slow motion.
    engine::ScriptedInput drag(engine::ScriptClock::Frames);
    drag.Begin(0, button);
    drag.Move(3, button + glm::vec2(-500, 600));
    drag.End(6);
    GetEngine().Get<engine::Input>().Play(drag);
    for (int frame = 0; frame < 8; ++frame) {
        GetEngine().RunFrames(1);
        EXPECT_EQ(GetEngine().Time().timeScale, 1.0f) << "frame " << frame;
    }
    EXPECT_EQ(Buttons(), "E painting");  // a press that became a drag is no click
    EXPECT_EQ(GroundPaint(), ground);

    const char* expected[] = {"P erasing", "E painting", "P erasing"};
    for (const char* shown : expected) {
        Tap(button);
        EXPECT_EQ(Buttons(), shown);
        EXPECT_EQ(GroundPaint(), ground);
    }
}

TEST_F(UIHudTest, TheDisplayShowsWithPlayAndHidesWhenTheLevelEnds) {
    StartHudScene([](CoreDef& def) { def.isInputButton = def.showInputButton = true; });
    engine::Animator* anim = Find("UI/CoreGame/Hud")->GetComponent<engine::Animator>();
    Core().Go();
    GetEngine().RunFrames(1);
    EXPECT_TRUE(anim->IsInState("Showing"));
    GetEngine().SetTimeScale(0);  // frozen play: the display still animates
    GetEngine().RunFrames(30);
    EXPECT_TRUE(anim->IsInState("Shown"));
    GetEngine().SetTimeScale(1);
    Lose();
    GetEngine().RunFrames(1);
    EXPECT_TRUE(anim->IsInState("Hiding"));
    GetEngine().RunFrames(30);
    EXPECT_FALSE(Find("UI/CoreGame/Hud")->activeInHierarchy());
    // Back at the menu and into the next level: shown again, with its buttons.
    app->Quit();
    Core().Go();
    GetEngine().RunFrames(1);
    EXPECT_TRUE(Find("UI/CoreGame/Hud")->activeInHierarchy());
    EXPECT_EQ(Buttons(), "E painting");
}

// As a screen's template places it: not authored with the shell, woken only when the screen
// is first shown, after play started.
TEST_F(UIHudTest, InsideAScreenShownWithPlayTheHudFindsTheShellAndAppears) {
    engine::GameObject* screen = nullptr;
    StartHudScene([&](CoreDef& def) {
        def.isInputButton = def.showInputButton = true;
        screen = GetEngine().CreateGameObject("Screen", Find("UI")->transform());
        screen->AddComponent<engine::RectTransform>();
        screen->SetActive(false);
        GetEngine().Instantiate(*GetEngine().GetAssets().LoadTemplate("templates/ui/hud.json"),
                                screen->transform());
    });
    Core().Go();
    screen->SetActive(true);
    GetEngine().RunFrames(1);
    engine::GameObject* hud = Find("UI/Screen/Hud");
    EXPECT_TRUE(hud->GetComponent<engine::Animator>()->IsInState("Showing"));
    EXPECT_FALSE(hud->transform()->Find("PaintButton")->gameObject()->activeSelf());
    EXPECT_TRUE(hud->transform()->Find("EraseButton")->gameObject()->activeSelf());
    hud->GetComponent<UIHud>()->UnpaintButton();
    EXPECT_EQ(CurrentPlayer()->currentColor.a, 0.0f);
}

TEST_F(UIHudTest, TheHandFollowsAHeldFingerWhileTheTuningAsksForIt) {
    StartHudScene([](CoreDef& def) { def.showHumanHand = true; });
    Core().Go();
    GetEngine().RunFrames(1);
    auto* hint = Find("UI/CoreGame/Hud/HandHint")->GetComponent<UIDisplayOnTouch>();
    engine::Animator* hand = hint->humanHandAnim.Get();
    EXPECT_FALSE(hand->GetBool("IsVisible"));

    const glm::vec2 finger(400, 900);
    engine::ScriptedInput hold(engine::ScriptClock::Frames);
    hold.Begin(0, finger);
    hold.End(20);
    GetEngine().Get<engine::Input>().Play(hold);
    GetEngine().RunFrames(3);
    EXPECT_TRUE(hand->GetBool("IsVisible"));
    const glm::vec2 handAt = hand->GetComponent<engine::RectTransform>()->ScreenRect().center();
    EXPECT_NEAR(handAt.x, finger.x, 1.0f);
    EXPECT_LT(handAt.y, finger.y);  // hanging below the fingertip
    // Switched off while shown: hidden on the next frame, the finger still down. The shipped
    // first level asks for the hand on its own, so its flag goes off too.
    auto& def = const_cast<CoreDef&>(*Core().def);
    def.showHumanHand = false;
    GetEngine().RunFrames(1);
    EXPECT_TRUE(hand->GetBool("IsVisible")) << "level " << Core().CurrentLevelIdx() + 1 << " asks for it";
    const_cast<ProgressionDef&>(*def.GetProgression()).levels.at(0).showHumanHand = false;
    GetEngine().RunFrames(1);
    EXPECT_FALSE(hand->GetBool("IsVisible"));
    EXPECT_FALSE(hint->isShown);
    GetEngine().RunFrames(20);
    EXPECT_FALSE(hand->GetBool("IsVisible"));
}

}  // namespace
