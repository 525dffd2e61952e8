#pragma once
// CoreDef: the game's single tuning asset (read-only at run time). Distances in world
// units, durations in seconds of game time.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Asset.h"
#include "game/core/CoreCurrenciesDef.h"
#include "game/core/LevelDef.h"
#include "game/core/PaintableDef.h"
#include "game/core/PlayerDef.h"
#include "game/core/ProgressionDef.h"
#include "game/core/RewardsDef.h"

class CoreDef final : public engine::Asset {
public:
    const PaintableDef* paintableDef = nullptr;
    PlayerDef player;
    engine::Ref<engine::GameObject> runnerAllyPrefab;
    engine::Ref<engine::GameObject> enemyPrefab;
    float aiStartFollowDistance = 30;
    float aiStopFollowDistance = 30;
    engine::Ref<engine::Transform> winZonePrefab;
    float DistanceBetweenFollowers = 3;
    glm::vec2 clampPaintX{-10, 10};  // x = minimum, y = maximum, relative to the section's offsetX
    bool isClampPaintX = true;
    float sectionEndingDuration = 0.5f;
    float sectionTransitionDuration = 1;
    float sectionLandRiseDuration = 0.8f;  // unscaled seconds: the next section's land rising from the water
    CoreCurrenciesDef currencies;
    RewardsDef rewards;
    const ProgressionDef* progression = nullptr;
    bool isInputButton = true;
    bool showInputButton = false;
    bool showHumanHand = false;
    float timeScaleWhenEditing = 0.5f;

    const ProgressionDef* GetProgression() const { return progression; }
    // The level description covering `index` (the last one past the end, the first for a
    // negative index), or nullptr when the progression has no level.
    const LevelDef* GetLevel(int64_t index) const;
    // Whether the hand hint follows the finger on level `index`: showHumanHand, or that
    // level's own showHumanHand.
    bool ShowHumanHand(int64_t index) const;

    // A timeScaleWhenEditing outside the engine's time scales is clamped, with a message.
    void OnLoaded(engine::ReadContext& ctx) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("paintableDef", &CoreDef::paintableDef);
        r.Field("player", &CoreDef::player);
        r.Field("runnerAllyPrefab", &CoreDef::runnerAllyPrefab);
        r.Field("enemyPrefab", &CoreDef::enemyPrefab);
        r.Field("aiStartFollowDistance", &CoreDef::aiStartFollowDistance);
        r.Field("aiStopFollowDistance", &CoreDef::aiStopFollowDistance);
        r.Field("winZonePrefab", &CoreDef::winZonePrefab);
        r.Field("DistanceBetweenFollowers", &CoreDef::DistanceBetweenFollowers);
        r.Field("clampPaintX", &CoreDef::clampPaintX);
        r.Field("isClampPaintX", &CoreDef::isClampPaintX);
        r.Field("sectionEndingDuration", &CoreDef::sectionEndingDuration);
        r.Field("sectionTransitionDuration", &CoreDef::sectionTransitionDuration);
        r.Field("sectionLandRiseDuration", &CoreDef::sectionLandRiseDuration);
        r.Field("currencies", &CoreDef::currencies);
        r.Field("rewards", &CoreDef::rewards);
        r.Field("progression", &CoreDef::progression);
        r.Field("isInputButton", &CoreDef::isInputButton);
        r.Field("showInputButton", &CoreDef::showInputButton);
        r.Field("showHumanHand", &CoreDef::showHumanHand);
        r.Field("timeScaleWhenEditing", &CoreDef::timeScaleWhenEditing);
    }
};
