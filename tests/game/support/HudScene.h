#pragma once
// The shipped scene with its interface, for the screens' tests: the tuning changed before
// the first frame, elements found by path, and taps on them through the UI ray cast.
#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoreDef.h"
#include "game/support/ShellScene.h"

namespace screens_testing {

class HudSceneTest : public shell_testing::ShellTest {
protected:
    // The scene on a phone-shaped screen of the canvas's reference size, with the tuning
    // (the engine's own loaded asset) changed before the first frame.
    void StartHudScene(const std::function<void(CoreDef&)>& tune = {}) {
        StartScene([&] {
            GetEngine().Get<engine::Screen>().SetSize(1080, 1920);
            if (tune) tune(const_cast<CoreDef&>(*Core().def));
        });
    }

    engine::GameObject* Find(const std::string& path) {
        engine::Transform* root = app->transform()->parent();
        engine::Transform* t = root ? root->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    glm::vec2 Centre(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect().center() : glm::vec2(-1);
    }
    // Presses at `at`, holds `holdFrames` frames (moving to `release` if given), releases,
    // then runs two frames.
    void Tap(glm::vec2 at, int holdFrames = 1, glm::vec2 release = {-1, -1}) {
        engine::ScriptedInput script(engine::ScriptClock::Frames);
        if (release.x < 0) release = at;
        script.Begin(0, at);
        if (release != at) script.Move(holdFrames, release);
        script.End(holdFrames);
        GetEngine().Get<engine::Input>().Play(script);
        GetEngine().RunFrames(holdFrames + 2);
    }
};

}  // namespace screens_testing
