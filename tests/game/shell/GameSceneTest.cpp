// The shipped game scene end to end: the saved level is warmed up the same way twice, a
// win raises the level index in the saved file, and the next run of the application
// starts on the next level; the scene's texts come in the device's language.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/ScopedEnv.h"
#include "game/shell/ShellScene.h"
#include "toolkit/services/LocalizationManager.h"

namespace {

using shell_testing::ShellTest;

TEST_F(ShellTest, SceneWarmsUpLevelZeroTwiceAlikeThenAWinRaisesTheSavedLevelForTheNextRun) {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(StartScene());
    EXPECT_TRUE(GetEngine().GetAssets().Errors().empty());
    const SectionList first = Core().CurrentLevelPrefabs();
    ASSERT_FALSE(first.empty());
    GetEngine().RunFrames(3);
    app->Quit();
    EXPECT_EQ(Core().CurrentLevelPrefabs(), first);
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), -1);

    app->Go();
    GetEngine().RunFrames(3);
    Core().CurrentSection()->runnersAllyLogic->DidWinEvent.Invoke();
    GetEngine().RunFrames(2);
    EXPECT_EQ(Core().GameStateMachine.CurrentState(), &Core().GS_WON);
    EXPECT_EQ(SavedCount(SavedDataTUCategory::PLAYER_LEVEL), 1);

    ASSERT_NO_FATAL_FAILURE(StartScene());
    EXPECT_EQ(Core().CurrentLevelIdx(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(ShellTest, SceneSpeaksTheDeviceLanguageAndFallsBackToEnglish) {
    using Tessel::Localization::LocalizationManager;
    {
        testing_support::ScopedEnv device("LANDBRUSH_LANGUAGE", "ru_RU.UTF-8");
        ASSERT_NO_FATAL_FAILURE(StartScene());
        ASSERT_TRUE(LocalizationManager::Instance());
        EXPECT_EQ(LocalizationManager::Instance()->Localize("RETRY"), "Ещё раз");
    }
    testing_support::ScopedEnv device("LANDBRUSH_LANGUAGE", "ja_JP");
    ASSERT_NO_FATAL_FAILURE(StartScene());
    EXPECT_EQ(LocalizationManager::Instance()->Localize("RETRY"), "Try again");
}

}  // namespace
