#pragma once
// The shipped game scene with its screens, for the screens' tests: the UI root, its
// screens, and taps on their buttons through the same path as a finger.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/autoplay/ScreenPresser.h"
#include "game/screens/UICoreGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "game/screens/UIPause.h"
#include "game/screens/UIRootController.h"
#include "game/screens/UIVictory.h"
#include "game/support/ShellScene.h"

namespace screens_testing {

class ScreensTest : public shell_testing::ShellTest {
protected:
    UIRootController& Root() {
        UIRootController* root = ScreenPresser::FindRoot(GetEngine());
        EXPECT_NE(root, nullptr);
        return *root;
    }
    UIPause& Pause() { return *Root().gameObject()->GetComponentInChildren<UIPause>(true); }
    // Every menu below the root, inactive ones included.
    std::vector<UIMenu*> Menus() { return Root().gameObject()->GetComponentsInChildren<UIMenu>(true); }
    // The names of the menus shown and not hiding (their objects active, taking touches).
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (UIMenu* m : Menus())
            if (m->gameObject()->activeInHierarchy() &&
                engine::CanvasGroup::For(*m->gameObject()).blocksRaycasts)
                names.push_back(m->gameObject()->name);
        return names;
    }
    // Taps the button of `screen` that calls `method`, and lets the click happen.
    void Tap(const UIMenu& screen, const std::string& method) {
        ScreenPresser presser;
        ASSERT_TRUE(presser.Press(GetEngine(), &screen, method))
            << screen.gameObject()->name << "." << method;
        GetEngine().RunFrames(3);
    }
    void PressBack() {
        auto& input = GetEngine().Get<engine::Input>();
        input.Feed(engine::InputEvent::Key(true, engine::KeyCode::Escape));
        GetEngine().Tick();
        input.Feed(engine::InputEvent::Key(false, engine::KeyCode::Escape));
        GetEngine().Tick();
    }
};

}  // namespace screens_testing
