// What is drawn in the first frame of each new section of the shipped game: its ground and
// projection already at the low height (water, not a slab of land over everything), its
// runners standing on its start land, and, after a level change made inside a frame as the
// result screens and the bot make it, the framed camera over the new start.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Camera.h"
#include "game/actors/RunnerAlly.h"
#include "game/core/CoreDef.h"
#include "game/core/PaintableDef.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PositionFromScreenPos.h"
#include "game/input/CameraFraming.h"
#include "game/support/ShellScene.h"

namespace {

using shell_testing::ShellTest;

// Leaves the won level from within a frame's routines, as a result screen's button does.
struct QuitInFrame final : engine::Component {
    AppController* app = nullptr;
    bool pending = false;
    void Update() override {
        if (pending && app) app->Quit();
        pending = false;
    }
    template <class R>
    static void Reflect(R&) {}
};

// Looks at the scene last before drawing, and notes what a new section shows.
struct FirstFrameWitness final : engine::Component {
    static constexpr int kExecutionOrder = 1 << 20;
    struct Seen {
        std::string section;
        float groundY = 0, projectionY = 0;
        int runners = 0, runnersOnLand = 0;
        float rigFromStart = 0;  // horizontal distance from the rig to the section's start
        float viewFraming = 0;   // the view's distance from the rig less the framing's
    };
    CoreController* core = nullptr;
    engine::Ref<Section> last;
    std::vector<Seen> seen;

    void LateUpdate() override {
        Section* section = core ? core->CurrentSection() : nullptr;
        if (!section || section == last.Get()) return;
        last = section;
        Seen s;
        s.section = section->gameObject()->name;
        s.groundY = section->paintable->transform()->position().y;
        s.projectionY = section->positionFromScreenPos->transform()->position().y;
        for (RunnerAlly* r : section->gameObject()->GetComponentsInChildren<RunnerAlly>(false)) {
            ++s.runners;
            s.runnersOnLand += std::abs(r->transform()->position().y) < 0.3f;
        }
        const glm::vec3 rig = core->cam->transform()->position();
        const glm::vec3 start = section->start->position();
        s.rigFromStart = glm::distance(glm::vec2(rig.x, rig.z), glm::vec2(start.x, start.z));
        const engine::Camera* view = engine::Camera::MainOf(GetEngine());
        const CameraFraming* framing = view->GetComponent<CameraFraming>();
        s.viewFraming =
            glm::distance(view->transform()->position(), rig) - framing->DistanceFor(view->aspect());
        seen.push_back(s);
    }
    template <class R>
    static void Reflect(R&) {}
};

TEST_F(ShellTest, TheFirstFrameOfEachNewSectionShowsItsWaterItsRunnersAndAfterALevelChangeItsStart) {
    FirstFrameWitness* witness = nullptr;
    QuitInFrame* quit = nullptr;
    StartScene([&] {
        witness = GetEngine().CreateGameObject("Witness")->AddComponent<FirstFrameWitness>();
        witness->core = &Core();
        quit = GetEngine().CreateGameObject("Quit")->AddComponent<QuitInFrame>();
        quit->app = app;
        Core().debugForcedLevel.push_back(
            GetEngine().GetAssets().LoadTemplate<Section>("sections/gather_crossing.json"));
    });
    const float low = -Core().def->paintableDef->maxHeight;
    Win();  // both sections of the level in turn, the second made during a frame's routines
    const size_t firstLevel = witness->seen.size();
    ASSERT_EQ(firstLevel, 2u);
    GetEngine().RunFor(1.0);  // the result screen's while: the win's camera shake is over
    quit->pending = true;
    GetEngine().RunFrames(1);
    ASSERT_EQ(witness->seen.size(), firstLevel + 1) << "no new level in the frame of the quit";

    for (size_t i = 0; i < witness->seen.size(); ++i) {
        const FirstFrameWitness::Seen& s = witness->seen[i];
        SCOPED_TRACE(s.section + " (" + std::to_string(i) + ")");
        EXPECT_NEAR(s.groundY, low, 1e-3f);
        EXPECT_NEAR(s.projectionY, low, 1e-3f);
        EXPECT_GT(s.runners, 0);
        EXPECT_EQ(s.runnersOnLand, s.runners);
    }
    // The first section of a level (at the scene's start and after the change) has the rig
    // over its start and the view where the framing puts it; between sections the rig glides.
    for (size_t i : {size_t(0), firstLevel}) {
        SCOPED_TRACE(witness->seen[i].section);
        EXPECT_LT(witness->seen[i].rigFromStart, 0.5f);
        EXPECT_NEAR(witness->seen[i].viewFraming, 0, 0.01f);
    }
}

}  // namespace
