// The enemy carrier of the shipped sections holds still while the player's finger is down,
// and sails on once it lifts: the core game hands it the player with its section, and a
// finger held through the real input path stops it.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/SpawnWhenReachGround.h"
#include "game/actors/SpeedManager.h"
#include "game/input/ImmobileWhenEditing.h"
#include "game/input/Player.h"
#include "game/support/ShellScene.h"

namespace {

using shell_testing::ShellTest;

TEST_F(ShellTest, TheCarrierHoldsStillWhileTheFingerIsDownAndSailsOnAfter) {
    StartScene([&] {
        Core().debugForcedLevel.push_back(
            GetEngine().GetAssets().LoadTemplate<Section>("sections/carrier_crossing.json"));
    });
    Core().Go();
    Core().CurrentSection()->runnersAllyLogic->DidWinEvent.Invoke();
    GetEngine().RunFor(Core().def->sectionEndingDuration + Core().def->sectionTransitionDuration + 0.1);
    ASSERT_EQ(Core().CurrentSection()->gameObject()->name, "CarrierCrossing");
    auto* carrier = Core().CurrentSection()->gameObject()->GetComponentInChildren<SpawnWhenReachGround>();
    ASSERT_NE(carrier, nullptr);
    auto* immobile = carrier->GetComponent<ImmobileWhenEditing>();
    ASSERT_NE(immobile, nullptr);
    const Player* player = Core().CurrentPlayer()->GetComponent<Player>();
    EXPECT_EQ(immobile->player.Get(), player);
    engine::Transform* boat = carrier->transform();
    auto xz = [](glm::vec3 p) { return glm::vec2(p.x, p.z); };

    // The carrier lands as soon as its bow reads land; here it is set sailing over the
    // section's side island instead, so that there is motion for the finger to stop.
    carrier->SetEnabled(false);
    auto* speed = carrier->GetComponent<SpeedManager>();
    speed->speedOnSolid = speed->speedOnWater = 4;
    boat->SetPosition({-6.5f, 0.2f, -27});
    carrier->GetComponent<FollowPoints>()->positions =
        std::make_shared<PathPoints>(PathPoints{{-6.5f, 0, -10}});
    GetEngine().RunFor(0.2);
    const glm::vec2 sailing = xz(boat->position());
    GetEngine().RunFor(0.5);
    ASSERT_GT(glm::distance(xz(boat->position()), sailing), 0.5f) << "the carrier does not sail";

    // A finger held still on the water beside the start: an erase stroke that changes nothing.
    const engine::Screen& screen = GetEngine().Get<engine::Screen>();
    const glm::vec2 water(screen.width() * 0.9f, screen.height() * 0.5f);
    engine::ScriptedInput hold;
    hold.Begin(0, water).Move(1.0, water).End(1.0);
    GetEngine().Get<engine::Input>().Play(hold);
    GetEngine().RunFrames(3);
    ASSERT_NE(player->currentInput(), Player::CurrentInput::None);
    const glm::vec2 held = xz(boat->position());
    float drift = 0;
    while (player->currentInput() != Player::CurrentInput::None && GetEngine().Time().frameCount < 100000) {
        GetEngine().Tick();
        drift = std::max(drift, glm::distance(xz(boat->position()), held));
    }
    EXPECT_LT(drift, 0.05f);
    GetEngine().RunFor(0.5);
    EXPECT_GT(glm::distance(xz(boat->position()), held), 0.5f);
}

}  // namespace
