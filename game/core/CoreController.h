#pragma once
// CoreController: the core game. Plays one level at a time: Warmup builds it (sections
// from the level generator, the first section set up, the player set up on it, the
// section's immobile-while-editing bodies, the camera at the section's start following
// its camera logic), Go starts play, and the section's runners' logic ends it as won or
// game over. Owns the level's generator and
// seed, its section templates, the section and player instances (under dynamicCont) and
// the level's currency counters.
#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/CoreBehaviour.h"
#include "game/core/CoreCurrenciesController.h"
#include "game/core/GameStateType.h"
#include "game/core/LevelGenerator.h"
#include "game/core/ScoreController.h"
#include "game/core/Section.h"
#include "game/input/CamController.h"
#include "toolkit/foundation/FiniteStateMachine.h"
#include "toolkit/foundation/Random.h"

class CoreDef;
class IInputsListener;
class Player;

class CoreController final : public CoreBehaviour {
public:
    CoreController();

    const ::CoreDef* def = nullptr;  // the same asset as the CoreDefProvider's
    engine::Ref<CamController> cam;  // the game camera rig
    engine::Ref<ScoreController> scoreController;
    engine::Ref<engine::Transform> dynamicCont;  // parent of the level's section and player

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
    // When set, the next Warmup's level is generated and played from this seed instead of
    // the one it would draw (the app's --seed); that Warmup clears it.
    std::optional<int32_t> nextLevelSeed;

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
    void SetupImmobileWhenEditing();
    Player* PlayerOfLevel() const;
    void PlaceCamera();
    void ConnectRunnersLogic();
    void EnterGame();
    void GameUpdate();
    IInputsListener* GameGetInputsListener() const;
    void EndSection();
    void UpdateSectionEnding();
    void NextSection();
    void EnterSectionTransition();
    void UpdateSectionTransition();
    // Only from GS_STARTED: a level ends once, and a later outcome is ignored.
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
