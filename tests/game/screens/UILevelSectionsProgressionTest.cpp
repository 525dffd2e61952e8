// The in-game display's bar of sections, on the shipped progression's fifth level (saved
// index 4: three sections): its markers and numbers, how the section events move them on,
// and a rebuild at the next showing.
#include <gtest/gtest.h>

#include "game/core/ProgressionDef.h"

#include <string>
#include <vector>

#include "game/screens/ScreensScene.h"

namespace {

using screens_testing::ScreensTest;

class ProgressionTest : public ScreensTest {
protected:
    UILevelSectionsProgression& Bar() { return *Root().coreGame->sectionsProgression; }
    struct Flags {
        bool current, complete;
        friend bool operator==(const Flags&, const Flags&) = default;
    };
    std::vector<Flags> Markers() {
        std::vector<Flags> flags;
        for (const auto& m : Bar().sections) flags.push_back({m->IsCurrent(), m->IsComplete()});
        return flags;
    }
    int ActiveMarkerObjects() {
        int n = 0;
        for (engine::Transform* t : Bar().sectionsCont->children()) n += t->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(ProgressionTest, ThreeSectionsAtSavedIndexFourReadFiveThenSixAndMoveOnWithTheSections) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    for (int i = 0; i < 4; ++i) app->DebugNextLevel();
    ASSERT_EQ(app->GetPlayerLevel(), 4);
    ASSERT_EQ(Core().CurrentLevelPrefabs().size(), 3u);
    Tap(*Root().mainMenu, "StartGame");

    UISection& start = *Bar().startSection;
    EXPECT_EQ(start.levelTxt->text(), "5");
    EXPECT_TRUE(start.levelCont->activeSelf());
    EXPECT_FALSE(start.IsCurrent());
    EXPECT_TRUE(start.IsComplete());
    ASSERT_EQ(Bar().sections.size(), 3u);
    EXPECT_EQ(Markers(), (std::vector<Flags>{{true, false}, {false, false}, {false, false}}));
    // Only the last marker carries a number: the next level's.
    EXPECT_FALSE(Bar().sections[0]->levelCont->activeSelf());
    EXPECT_FALSE(Bar().sections[1]->levelCont->activeSelf());
    EXPECT_TRUE(Bar().sections[2]->levelCont->activeSelf());
    EXPECT_EQ(Bar().sections[2]->levelTxt->text(), "6");
    // The animator shows the flags.
    GetEngine().RunFrames(2);
    EXPECT_TRUE(Bar().sections[0]->anim->IsInState("Current"));
    EXPECT_TRUE(Bar().sections[1]->anim->IsInState("Ahead"));

    // The first section won: current and complete; then the second one is current.
    Core().CurrentSection()->runnersAllyLogic->DidWinEvent.Invoke();
    EXPECT_EQ(Markers(), (std::vector<Flags>{{true, true}, {false, false}, {false, false}}));
    for (int frame = 0; frame < 1000 && Core().CurrentSectionIndex() == 0; ++frame) GetEngine().Tick();
    EXPECT_EQ(Markers(), (std::vector<Flags>{{false, true}, {true, false}, {false, false}}));

    // Shown again (the level restarted): rebuilt from the first section, the old markers gone.
    app->Restart();
    GetEngine().RunFrames(2);
    EXPECT_EQ(Markers(), (std::vector<Flags>{{true, false}, {false, false}, {false, false}}));
    EXPECT_EQ(ActiveMarkerObjects(), 3);
    EXPECT_EQ(Bar().sectionsCont->children().size(), 3u);
}

TEST_F(ProgressionTest, ALevelOfOneSectionHasOneCurrentMarkerWithTheNextLevelsNumber) {
    ASSERT_NO_FATAL_FAILURE(StartScene());
    // The shipped first level is the opening and the closing section: made the opening alone.
    auto& progression = const_cast<ProgressionDef&>(*Core().def->GetProgression());
    progression.finalSection = {};
    progression.levels.at(0).sectionCount = 1;
    app->Quit();
    GetEngine().RunFrames(2);
    ASSERT_EQ(Core().CurrentLevelPrefabs().size(), 1u);
    Tap(*Root().mainMenu, "StartGame");
    EXPECT_EQ(Bar().startSection->levelTxt->text(), "1");
    ASSERT_EQ(Bar().sections.size(), 1u);
    EXPECT_EQ(Markers(), (std::vector<Flags>{{true, false}}));
    EXPECT_EQ(Bar().sections[0]->levelTxt->text(), "2");
}

}  // namespace
