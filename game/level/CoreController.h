#pragma once
// CoreController: the core game. Plays one level at a time: Warmup builds it (sections
// from the level generator, the first section set up, the player set up on it, the
// section's immobile-while-editing bodies, the camera at the section's start following
// its camera logic), Go starts play. A level is one to a few sections, played one after
// the other at the origin: when the runners win a section that is not the last, the
// section ends (GS_SECTION_ENDING, onSectionCompleted), then the transition gives the old
// section back (its pooled tiles to their pool), builds the next one, sets the player,
// the immobile bodies, the camera and the win and lose connections up on it, and play
// resumes after sectionTransitionDuration. The player sees it: the camera glides from
// the old goal back to the new start while the new section's land rises from the water.
// The last section's win wins the level; a loss in any section is the level's game over.
// Score and coins carry across sections (rewards). Owns the level's generator and seed,
// its section templates, the section and player instances (under dynamicCont) and the
// level's currency counters.
#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/CoreBehaviour.h"
#include "game/core/LevelRandom.h"
#include "game/input/CamController.h"
#include "game/level/CoreCurrenciesController.h"
#include "game/level/GameStateType.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelRewards.h"
#include "game/level/ScoreController.h"
#include "game/level/Section.h"
#include "toolkit/foundation/FiniteStateMachine.h"
#include "toolkit/foundation/Random.h"

class CoreDef;
class IInputsListener;
class Player;

class CoreController final : public CoreBehaviour, public LevelRandomSource {
public:
    CoreController();

    const ::CoreDef* def = nullptr;  // the same asset as the CoreDefProvider's
    engine::Ref<CamController> cam;  // the game camera rig
    engine::Ref<ScoreController> scoreController;
    engine::Ref<engine::Transform> dynamicCont;  // parent of the level's section and player
    engine::Ref<LevelRewards> rewards;           // optional: without it play earns nothing

    engine::Event<> onWarmup;
    engine::Event<> onGameStarted;  // raised before the machine enters GS_STARTED
    engine::Event<> onGameWon;
    engine::Event<> onGameOver;
    engine::Event<> onSectionCompleted;
    engine::Event<> onSectionChanged;

    // When not empty, the next generated level uses exactly these between its initial and
    // final sections; every generation clears it.
    SectionList debugForcedLevel;
    std::optional<SectionList> previousSectionsToRemove;  // kept out of the next level
    CoreCurrenciesController currenciesController;
    Tessel::Random random;
    int32_t currentSeed = 0;
    // What play draws at random in the current level, reseeded from its seed at each warmup.
    // Apart from `random`, so that play's draws leave the next levels' seeds as they were.
    Tessel::Random playRandom;
    Tessel::Random& PlayRandom() override { return playRandom; }

    Tessel::FSM::FiniteStateMachine<GameStateType> GameStateMachine;
    GameStateType GS_WARMUP;
    GameStateType GS_STARTED;
    GameStateType GS_SECTION_ENDING;
    GameStateType GS_SECTION_TRANSTION;
    GameStateType GS_WON;
    GameStateType GS_GAME_OVER;

    Section* CurrentSection() const { return currentSection_.Get(); }
    void SetCurrentSection(Section* section) { currentSection_ = section; }
    int32_t CurrentSectionIndex() const { return currentSectionIndex_; }
    void SetCurrentSectionIndex(int32_t index) { currentSectionIndex_ = index; }
    int64_t CurrentLevelIdx() const { return currentLevelIdx_; }
    void SetCurrentLevelIdx(int64_t index) { currentLevelIdx_ = index; }
    // The player's object (its Player, or any inputs listener, receives touches in play).
    engine::GameObject* CurrentPlayer() const { return currentPlayer_.Get(); }
    void SetCurrentPlayer(engine::GameObject* player) { currentPlayer_ = player; }
    // The current level's section templates in play order (empty before the first level).
    const SectionList& CurrentLevelPrefabs() const;

    // Builds level `levelIdx` and enters GS_WARMUP.
    void Warmup(int64_t levelIdx);
    // Raises onGameStarted, then enters GS_STARTED (from any state).
    void Go();
    void GenerateLevel();
    // The current state's input listener; none outside GS_STARTED.
    IInputsListener* GetCurrentInputsListener() const;

    void Awake() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
        r.Field("def", &CoreController::def);
        r.Field("cam", &CoreController::cam);
        r.Field("scoreController", &CoreController::scoreController);
        r.Field("dynamicCont", &CoreController::dynamicCont);
        r.Field("rewards", &CoreController::rewards);
        r.Field("onWarmup", &CoreController::onWarmup);
        r.Field("onGameStarted", &CoreController::onGameStarted);
        r.Field("onGameWon", &CoreController::onGameWon);
        r.Field("onGameOver", &CoreController::onGameOver);
        r.Field("onSectionCompleted", &CoreController::onSectionCompleted);
        r.Field("onSectionChanged", &CoreController::onSectionChanged);
        r.Field("debugForcedLevel", &CoreController::debugForcedLevel);
        r.Method("Go", &CoreController::Go);
    }

private:
    void EnterWarmup();
    void Cleanup();
    Section* CreateSection(const engine::Ref<Section>& prefab);
    void CreateCurrentSection();
    void CreatePlayer();
    void SetupPlayer();
    void SetupImmobileWhenEditing();
    Player* PlayerOfLevel() const;
    void PlaceCamera();
    void GlideCameraToStart();
    void ConnectRunnersLogic();
    // Gives back one of the level's objects: its pooled parts to their pools, the rest
    // destroyed (at the end of the frame; deactivated at once, so that its navigation
    // mesh leaves the queries before the next section's runners plan their routes).
    static void ReleaseLevelObject(engine::GameObject* object);
    void EnterGame();
    void GameUpdate();
    // Leaving play abandons the stroke under the finger: its up would reach nobody, and
    // the game would stay at the editing time scale.
    void LeaveGame();
    IInputsListener* GameGetInputsListener() const;
    // The runners won the current section: the next one, or the level's win after the last.
    void SectionWon();
    void EndSection();
    void UpdateSectionEnding();
    void NextSection();
    void EnterSectionTransition();
    void UpdateSectionTransition();
    // GS_STARTED, or GS_SECTION_TRANSTION, in which the next section already runs.
    bool InPlay() const;
    // Only in play: a level ends once, and a later outcome is ignored.
    void EndLevel(GameStateType* outcome);
    void AnnounceLevelEnd(const char* message, engine::Event<>& event);
    void Win();
    void EnterWon();
    void GameOver();
    void EnterGameOver();

    engine::Ref<Section> currentSection_;
    int32_t currentSectionIndex_ = 0;
    int64_t currentLevelIdx_ = 0;
    engine::Ref<engine::GameObject> currentPlayer_;
    std::optional<SectionList> currentLevelPrefabs_;  // none until the first generation
};
