#pragma once
// The shipped game scene (core game, pools, saved data, shell, settings, analytics) in a
// fresh engine, over an empty persistent data folder, for the shell's tests. Starting a
// scene runs one frame: the shell's first frame warms up the saved level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/TempDataFolder.h"
#include "engine/reflect/Assets.h"
#include "game/autoplay/GameScene.h"
#include "game/core/AppSettings.h"
#include "game/level/AnalyticsController.h"
#include "game/level/AppController.h"
#include "toolkit/feedback/VibrationManager.h"
#include "toolkit/services/SocialPlatform.h"

namespace shell_testing {

inline constexpr const char* kSaveFile = "save.json";

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        Tessel::Vibration::VibrationManager::ResetToDefaults();
        Tessel::SocialPlatform::ResetForTests();
    }
    ~ShellTest() override {
        engine_.reset();
        Tessel::Vibration::VibrationManager::ResetToDefaults();
    }

    // A new engine with the scene (the previous engine, if any, is gone first: a restart).
    // beforeFirstFrame runs once the scene exists and before its first frame.
    void StartScene(const std::function<void()>& beforeFirstFrame = {}) {
        app = nullptr;
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        std::string error;
        app = GameScene::Load(*engine_, error);
        ASSERT_NE(app, nullptr) << error;
        if (beforeFirstFrame) beforeFirstFrame();
        engine_->RunFrames(1);
    }

    engine::Engine& GetEngine() { return *engine_; }
    CoreController& Core() { return *app->coreGame; }
    // The score becomes the test's own: play no longer earns any.
    void SetScore(int64_t score) {
        Core().rewards = nullptr;
        Core().scoreController->SetScore(score);
    }
    // Plays the level to its win: the runners win each section in turn, through the
    // section's ending and the transition to the next one.
    void Win() {
        Core().Go();
        WinEachSection();
    }
    // The runners of a level in play win each of its sections in turn.
    void WinEachSection() {
        CoreController& core = Core();
        auto betweenSections = [&core] {
            GameStateType* state = core.GameStateMachine.CurrentState();
            return state == &core.GS_SECTION_ENDING || state == &core.GS_SECTION_TRANSTION;
        };
        for (size_t s = 0; s < core.CurrentLevelPrefabs().size(); ++s) {
            core.CurrentSection()->runnersAllyLogic->DidWinEvent.Invoke();
            for (int frame = 0; frame < 1000 && betweenSections(); ++frame) engine_->Tick();
        }
        EXPECT_EQ(core.GameStateMachine.CurrentState(), &core.GS_WON);
    }
    void Lose() {
        Core().Go();
        Core().CurrentSection()->runnersAllyLogic->DidLoseEvent.Invoke();
    }

    // The saved file as JSON (null when it is missing or unreadable).
    nlohmann::ordered_json SavedFile() const {
        return nlohmann::ordered_json::parse(folder.Read(kSaveFile), nullptr, false);
    }
    // The count stored for a category in the saved file, or -1 without an entry.
    int64_t SavedCount(SavedDataTUCategory category) const {
        nlohmann::ordered_json file = SavedFile();
        if (!file.is_object()) return -1;
        const auto& keys = file["inventory"]["keys"];
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i]["type"] == static_cast<int>(category) && keys[i]["id"] == "")
                return file["inventory"]["values"][i].get<int64_t>();
        return -1;
    }

    testing_support::TempDataFolder folder;
    AppController* app = nullptr;

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace shell_testing
