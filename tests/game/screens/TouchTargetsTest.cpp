// Every control of the in-game display, the debug menu (its switch and password panel
// included) and the mock ads is a phone-sized target: at least 9 mm across on a phone
// 70 mm wide, that is 9/70 of the 1080-unit reference width.
#include <gtest/gtest.h>

#include "engine/reflect/Assets.h"
#include "engine/ui/Selectable.h"
#include "game/support/HudScene.h"

namespace {

using screens_testing::HudSceneTest;

constexpr float kMinSize = 1080.0f * 9.0f / 70.0f;

TEST_F(HudSceneTest, EveryControlOfTheDisplayDebugMenuAndAdsIsPhoneSized) {
    StartHudScene();
    std::vector<engine::GameObject*> roots = {Find("UI"), Find("DebugUI"), Find("AdsUI")};
    engine::GameObject* entry = GetEngine().GetAssets().LoadTemplate("templates/ui/debug_level_entry.json");
    ASSERT_NE(entry, nullptr);
    int controls = 0;
    for (engine::GameObject* root : roots)
        for (engine::Selectable* control : root->GetComponentsInChildren<engine::Selectable>(true)) {
            const glm::vec2 size = control->GetComponent<engine::RectTransform>()->size();
            EXPECT_GE(std::min(size.x, size.y), kMinSize)
                << control->gameObject()->name << " " << size.x << "x" << size.y;
            ++controls;
        }
    // The two input buttons; the switch, the password's field and button, seven commands, the
    // interface toggle and the list's back button; two buttons on each of the two ad panels.
    EXPECT_GE(controls, 18);
    // The level list's entry, on its own: its width comes from the template.
    const glm::vec2 entrySize = entry->GetComponent<engine::RectTransform>()->sizeDelta;
    EXPECT_GE(std::min(entrySize.x, entrySize.y), kMinSize);
}

}  // namespace
