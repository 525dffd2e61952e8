/*
 * Drives a menus controller and its child menus through creation, showing, hiding and the back
 * key. Every Show puts the menu on the controller's popupStack and Hide takes it off again, and
 * the back key walks that stack from the newest entry to find a menu with hideOnBack set. The
 * fixture records onShow and onHide calls in one log, so tests can check their order and number.
 * Fields such as defaultMenu have to be set before Start(), because activating the root is what
 * makes the controller collect and set up its menus.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Animator.h"
#include "toolkit/ui/UIMenusController.h"

namespace {

using Tessel::UI::UIMenuBase;
using Tessel::UI::UIMenusController;

// A menu whose authored fields a test can set.
class TestMenu final : public UIMenuBase {
public:
    void SetHideOnBack(bool on) { hideOnBack = on; }
    void SetAnimator(engine::Animator* a) { animator = a; }
};

struct UIMenusTest : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    UIMenusController* controller = nullptr;
    std::vector<std::string> log;  // "show A", "hide B"

    // Menus A, B and C under an inactive root; Start() activates it (the controller's creation).
    std::vector<TestMenu*> menus;
    // The handlers are attached while the root is inactive, so the calls the controller makes at
    // its creation are logged too. Each receives the name of the menu's object.
    UIMenusTest() {
        root = engine.CreateGameObject("UI");
        root->SetActive(false);
        controller = root->AddComponent<UIMenusController>();
        for (const char* name : {"A", "B", "C"}) {
            engine::GameObject* go = engine.CreateGameObject(name, root->transform());
            auto* menu = go->AddComponent<TestMenu>();
            menu->onShow.Add([this](const std::string& n) { log.push_back("show " + n); });
            menu->onHide.Add([this](const std::string& n) { log.push_back("hide " + n); });
            menus.push_back(menu);
        }
    }
    void Start() { root->SetActive(true); }
    // The press and the release each get a frame of their own, so the controller sees the key go
    // down and the next call counts as a new press.
    void PressBack() {
        engine.Get<engine::Input>().Feed(engine::InputEvent::Key(true, engine::KeyCode::Escape));
        engine.Tick();
        engine.Get<engine::Input>().Feed(engine::InputEvent::Key(false, engine::KeyCode::Escape));
        engine.Tick();
    }
    // The same menu can be on the stack more than once, so tests need the number of entries and
    // not just whether it is there.
    size_t StackCount(UIMenuBase* m) const {
        return std::count_if(controller->popupStack.begin(), controller->popupStack.end(),
                             [m](const engine::Ref<UIMenuBase>& r) { return r.Get() == m; });
    }
};

TEST_F(UIMenusTest, AtCreationTheDefaultMenuIsShownOnceAndEveryOtherHiddenOnce) {
    menus[1]->gameObject()->SetActive(false);  // an inactive menu is still found
    controller->defaultMenu = menus[1];
    Start();
    EXPECT_EQ(controller->AllSubMenus.size(), 3u);
    // The default menu is shown first, before the others are hidden in child order. It gets no
    // hide call of its own, so its listeners never see it flicker.
    EXPECT_EQ(log, (std::vector<std::string>{"show B", "hide A", "hide C"}));
    EXPECT_TRUE(menus[1]->gameObject()->activeSelf());
    EXPECT_FALSE(menus[0]->gameObject()->activeSelf());
    EXPECT_FALSE(menus[2]->gameObject()->activeSelf());
    EXPECT_EQ(StackCount(menus[1]), 1u);
    EXPECT_EQ(menus[0]->GetMenuController(), controller);
}

TEST_F(UIMenusTest, WithoutADefaultMenuAllStartHidden) {
    Start();
    EXPECT_EQ(log, (std::vector<std::string>{"hide A", "hide B", "hide C"}));
    EXPECT_TRUE(controller->popupStack.empty());
}

TEST_F(UIMenusTest, ShowingTwiceThenHidingOnceLeavesTheMenuOffTheStack) {
    Start();
    menus[0]->Show();
    menus[0]->Show();
    EXPECT_EQ(StackCount(menus[0]), 2u);
    // One Hide removes both entries. If a second one stayed behind, the back key could still pick
    // a menu that is no longer visible.
    menus[0]->Hide();
    EXPECT_EQ(StackCount(menus[0]), 0u);
    EXPECT_FALSE(menus[0]->gameObject()->activeSelf());
    // Hiding a hidden menu raises onHide again and leaves it hidden.
    log.clear();
    menus[0]->Hide();
    EXPECT_EQ(log, (std::vector<std::string>{"hide A"}));
    EXPECT_FALSE(menus[0]->gameObject()->activeSelf());
}

TEST_F(UIMenusTest, TheBackKeyGoesToTheNewestShownMenuThatTakesIt) {
    Start();
    struct Case {
        const char* what;
        std::vector<int> shown;  // in order of showing
        std::vector<bool> hideOnBack;
        std::vector<bool> activeAfter;
    };
    // In the first case A is shown and then B. B is newer but has hideOnBack off, so the press
    // passes on to A, which closes while B stays open. In the second case both would accept, and
    // only B closes: one press hides at most one menu.
    const Case cases[] = {
        {"the newer refuses, the older takes it", {0, 1}, {true, false, false}, {false, true, false}},
        {"the newest takes it, the older stays", {0, 1}, {true, true, false}, {true, false, false}},
        {"none takes it", {0, 2}, {false, false, false}, {true, false, true}},
        {"nothing shown", {}, {true, true, true}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one controller, so menus left open by the previous case, such as A and C
        // after the third, must be closed first.
        controller->HideAll();
        for (int i = 0; i < 3; ++i) menus[i]->SetHideOnBack(c.hideOnBack[i]);
        for (int i : c.shown) menus[i]->Show();
        PressBack();
        std::vector<bool> active;
        for (TestMenu* m : menus) active.push_back(m->gameObject()->activeSelf());
        EXPECT_EQ(active, c.activeAfter);
    }
}

TEST_F(UIMenusTest, AMenuWithAHideAnimationStaysActiveUntilTheAnimationEnds) {
    auto* controllerAsset = engine.GetAssets().Load<engine::AnimatorController>("animators/menu.json");
    ASSERT_NE(controllerAsset, nullptr);
    auto* animator = menus[0]->gameObject()->AddComponent<engine::Animator>();
    animator->controller = controllerAsset;
    animator->unscaledTime = true;
    menus[0]->SetAnimator(animator);
    Start();
    menus[0]->Show();
    // Twenty frames are about 0.33 s, after which the show animation must have reached its resting
    // state.
    engine.RunFrames(20);
    EXPECT_TRUE(animator->IsInState("Shown"));
    menus[0]->Hide();
    EXPECT_TRUE(menus[0]->gameObject()->activeSelf());
    // The menu leaves the stack as soon as Hide is called, although its object is still active, so
    // the back key does not pick it while it animates out.
    EXPECT_EQ(StackCount(menus[0]), 0u);
    // Thirty frames are 0.5 s, comfortably longer than the animation.
    engine.RunFrames(30);  // the 0.2 s hide ends by calling DisableNow
    EXPECT_FALSE(menus[0]->gameObject()->activeSelf());
    // Menu B has no animator: hidden at once.
    menus[1]->Show();
    menus[1]->Hide();
    EXPECT_FALSE(menus[1]->gameObject()->activeSelf());
}

}  // namespace
