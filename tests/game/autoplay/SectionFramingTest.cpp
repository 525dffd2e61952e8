// Every section of the shipped progression, played by its reference solution on a tall
// (9:19.5) and on a wide (3:4) phone screen: the camera keeps the leader on screen all the
// way, every stroke of the solution lies on screen when the bot draws it (a designer's
// stroke off screen is one a player cannot draw), and the section is won as planned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/actors/RunnerAlly.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/CoreDef.h"
#include "game/core/ProgressionDef.h"
#include "game/level/Section.h"
#include "game/support/ShellScene.h"

namespace {

using shell_testing::ShellTest;

constexpr long kFramedSectionFrames = 20000;

class SectionFraming : public ShellTest {
protected:
    // The drawn sections of the progression, in its order.
    std::vector<std::string> SectionNames() {
        StartScene();
        std::vector<std::string> names;
        const ProgressionDef* p = Core().def ? Core().def->GetProgression() : nullptr;
        if (!p) return names;
        for (const auto& s : p->sections)
            if (s) names.push_back(s->gameObject()->name);
        return names;
    }

    // Plays section `index` of the progression alone on a screen of width × height.
    void PlayOn(size_t index, int width, int height) {
        engine::LogCapture log;
        AutoplayBot* bot = nullptr;
        std::string name;
        StartScene([&] {
            GetEngine().Get<engine::Screen>().SetSize(width, height);
            Section* section = Core().def->GetProgression()->sections.at(index).Get();
            name = section->gameObject()->name;
            Core().debugForcedLevel = {section};
            bot = GameScene::AddAutoplayBot(GetEngine(), *app, 1);
        });
        ASSERT_NE(bot, nullptr);
        long offScreenFrames = 0, playedFrames = 0;
        glm::vec3 firstOff{0.0f};
        for (long i = 0; i < kFramedSectionFrames && !bot->Finished(); ++i) {
            GetEngine().Tick();
            const Section* current = Core().CurrentSection();
            if (Core().GameStateMachine.CurrentState() != &Core().GS_STARTED || !current ||
                current->gameObject()->name != name)
                continue;
            const RunnersAllyLogic* logic = current->runnersAllyLogic.Get();
            const RunnerAlly* leader = logic ? logic->mainRunner.Get() : nullptr;
            const engine::Camera* view = engine::Camera::MainOf(GetEngine());
            if (!leader || !view) continue;
            ++playedFrames;
            const glm::vec3 at = leader->transform()->position();
            const glm::vec3 s = view->WorldToScreenPoint(at);
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > float(width) || s.y > float(height)) {
                if (offScreenFrames++ == 0) firstOff = at;
            }
        }
        ASSERT_TRUE(bot->Finished());
        EXPECT_TRUE(bot->results[0].AsPlanned()) << bot->results[0].Describe();
        EXPECT_GT(playedFrames, 30);
        EXPECT_EQ(offScreenFrames, 0)
            << "the leader left the screen first at (" << firstOff.x << ", " << firstOff.z << ")";
        for (const engine::LogEntry& line : log.Entries())
            EXPECT_EQ(line.message.find("leaves the screen"), std::string::npos) << line.message;
    }
};

TEST_F(SectionFraming, EverySectionIsPlayedOnScreenOnATallAndOnAWidePhone) {
    const std::vector<std::string> names = SectionNames();
    ASSERT_FALSE(names.empty());
    struct Screen {
        const char* name;
        int width, height;
    };
    for (const Screen& screen : {Screen{"9:19.5", 720, 1560}, Screen{"3:4", 960, 1280}}) {
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(std::string(screen.name) + " " + names[i]);
            PlayOn(i, screen.width, screen.height);
        }
    }
}

}  // namespace
