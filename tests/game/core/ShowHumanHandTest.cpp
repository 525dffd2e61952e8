// The hand hint: shown on every level when the tuning asks for it, or on the levels whose
// description asks; the shipped progression asks on its first level only.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "game/core/CoreDef.h"
#include "game/core/ProgressionDef.h"

namespace {

TEST(ShowHumanHand, FollowsTheWholeGameSettingOrTheLevelThatCoversTheIndex) {
    ProgressionDef progression;
    progression.levels.resize(3);
    progression.levels[0].levelCount = 2;  // indices 0 and 1
    progression.levels[0].showHumanHand = true;
    progression.levels[1].levelCount = 1;  // index 2
    progression.levels[2].levelCount = 1;  // 3 and on
    CoreDef def;
    def.progression = &progression;
    const struct {
        bool wholeGame;
        long index;
        bool shown;
    } cases[] = {{false, 0, true}, {false, 1, true}, {false, 2, false}, {false, 9, false},
                 {true, 2, true},  {true, 9, true},  {false, -1, true}};
    for (const auto& c : cases) {
        def.showHumanHand = c.wholeGame;
        EXPECT_EQ(def.ShowHumanHand(c.index), c.shown)
            << "whole game " << c.wholeGame << ", index " << c.index;
    }
    CoreDef noProgression;
    EXPECT_FALSE(noProgression.ShowHumanHand(0));
}

TEST(ShowHumanHand, TheShippedGameShowsItOnTheFirstLevelOnly) {
    engine::Engine engine;
    const CoreDef* def = engine.GetAssets().Load<CoreDef>("defs/core.json");
    ASSERT_NE(def, nullptr);
    ASSERT_NE(def->GetProgression(), nullptr);
    EXPECT_TRUE(def->ShowHumanHand(0));
    for (long index = 1; index < 40; ++index)
        EXPECT_FALSE(def->ShowHumanHand(index)) << "level index " << index;
}

}  // namespace
