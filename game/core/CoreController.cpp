/*
 * Drives play as a state machine: Awake binds each state's callbacks, Update advances the machine,
 * and the public calls mostly just request a state. Warmup picks the seed and level index first,
 * because the GS_WARMUP start action reads them while it clears the old level and builds the new
 * one. Each build step leaves its result in currentLevelPrefabs_, currentSection_ or
 * currentPlayer_ for the steps after it, and those steps tolerate a null section or player. During
 * play the section's runners' logic calls back into Win or GameOver, which switch to the state
 * that announces the result.
 */
#include "game/core/CoreController.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/actors/ImmobileWhenEditing.h"
#include "game/core/CoreDef.h"
#include "game/core/IInputsListener.h"
#include "game/input/Player.h"
#include "toolkit/feedback/VibrationManager.h"
#include "toolkit/foundation/PoolsManager.h"

ENGINE_REGISTER_TYPE(CoreController);

using Tessel::Pooling::PoolsManager;
using Tessel::Vibration::VibrationManager;

CoreController::CoreController() : random(Tessel::Random::FromTime()) {}

// Returns a reference, so before the first generation it needs an empty list that outlives the
// call; hence the static.
const SectionList& CoreController::CurrentLevelPrefabs() const {
    static const SectionList kNone;
    return currentLevelPrefabs_ ? *currentLevelPrefabs_ : kNone;
}

void CoreController::Awake() {
    GS_WARMUP.startAction = [this] { EnterWarmup(); };
    GS_STARTED.startAction = [this] { EnterGame(); };
    GS_STARTED.updateAction = [this] { GameUpdate(); };
    GS_STARTED.getInputsListenerFunc = [this] { return GameGetInputsListener(); };
    GS_SECTION_ENDING.updateAction = [this] { UpdateSectionEnding(); };
    GS_SECTION_TRANSTION.startAction = [this] { EnterSectionTransition(); };
    GS_SECTION_TRANSTION.updateAction = [this] { UpdateSectionTransition(); };
    GS_WON.startAction = [this] { EnterWon(); };
    GS_GAME_OVER.startAction = [this] { EnterGameOver(); };

    // A missing def is reported but not fatal: the currencies get a null tuning and Warmup falls
    // back to replaying the same level.
    if (!def) engine::Log::Error("CoreController " + gameObject()->name + ": no CoreDef is set in def");
    currenciesController.Setup(def ? &def->currencies : nullptr);
    // currentLevelIdx_ starts at 0, so a first Warmup(0) counts as a replay and takes this seed;
    // without the draw it would use 0 at every launch.
    currentSeed = random.Next();
}

void CoreController::Update() { GameStateMachine.Update(); }

// Chooses the seed, then requests the build. For example, after level 4 was played with seed 77,
// Warmup(4) uses 77 again if replays are on and a fresh draw otherwise, while Warmup(5) draws a
// fresh seed in both cases.
void CoreController::Warmup(int64_t levelIdx) {
    const ProgressionDef* progression = def ? def->GetProgression() : nullptr;
    const bool replaySameLevel = !progression || progression->replaySameLevelsAfterGameOver;
    const bool removePrevious = progression && progression->removePreviousSectionsForNextGame;
    int32_t seed;
    if (levelIdx == currentLevelIdx_) {
        if (replaySameLevel) {
            // previousSectionsToRemove is left as it was, so a replay is generated with the same
            // exclusions as well as the same seed.
            seed = currentSeed;
        } else {
            seed = currentSeed = random.Next();
        }
    } else {
        // Copied now, since GenerateLevel will overwrite currentLevelPrefabs_ with the new level's
        // list.
        if (removePrevious && currentLevelPrefabs_)
            previousSectionsToRemove = *currentLevelPrefabs_;
        else
            previousSectionsToRemove.reset();
        seed = currentSeed = random.Next();
    }
    // Overrides any choice above, a replay included. Storing it in currentSeed lets later replays
    // of this level keep it.
    if (nextLevelSeed) {
        seed = currentSeed = *nextLevelSeed;
        nextLevelSeed.reset();
    }
    // The next level's seed is drawn from this generator after it served this level.
    random = Tessel::Random(seed);
    // Set after the comparison above and before the state change, because GenerateLevel reads the
    // index.
    currentLevelIdx_ = levelIdx;
    GameStateMachine.SetState(&GS_WARMUP);
}

// The order matters: the templates must exist before a section is created, the player's setup
// takes parts of the section, and both the immobile bodies and the camera are handed the player.
// onWarmup comes last so its listeners find the level built.
void CoreController::EnterWarmup() {
    Cleanup();
    GenerateLevel();
    CreateCurrentSection();
    CreatePlayer();
    SetupImmobileWhenEditing();
    PlaceCamera();
    ConnectRunnersLogic();
    // The first navigation build, behind the menu rather than in the first frame of play.
    if (Section* section = currentSection_.Get(); section && section->dynamicNavMesh)
        section->dynamicNavMesh->BuildFirst();
    onWarmup.Invoke();
}

void CoreController::Cleanup() {
    // Score and currencies are reset before the container check, so they start afresh even when
    // there is no container to empty.
    if (ScoreController* score = scoreController.Get()) score->Reset();
    currenciesController.SetCurrenciesWon(0);
    currenciesController.SetCurrenciesMultiplied(false);
    engine::Transform* container = dynamicCont.Get();
    if (!container) {
        engine::Log::Error("CoreController " + gameObject()->name +
                           ": no dynamic container (dynamicCont); the level is built at the scene root");
        return;
    }
    PoolsManager::ReleaseAllPooledChildren(container);
    // Releasing changes the children: work on a snapshot. What is destroyed rather than
    // pooled stays in the scene until the end of the frame; deactivated first, its
    // navigation mesh leaves the queries before the next level's runners plan their routes.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (engine::Transform* child : container->children()) children.emplace_back(child->gameObject());
    for (const auto& child : children) {
        // The reference can have gone null if releasing an earlier child also removed this one.
        if (engine::GameObject* object = child.Get()) object->SetActive(false);
        PoolsManager::ReleaseObject(child.Get());
    }
}

// Draws from random as it stands. Warmup has just reseeded it, which makes the level repeatable; a
// direct call continues the current sequence instead, and its result does not follow from
// currentSeed.
void CoreController::GenerateLevel() {
    currentLevelPrefabs_ =
        LevelGenerator::GenerateLevel(CoreDef(), currentLevelIdx_, random, &debugForcedLevel,
                                      previousSectionsToRemove ? &*previousSectionsToRemove : nullptr);
    debugForcedLevel.clear();
    currentSectionIndex_ = 0;
}

void CoreController::CreateCurrentSection() {
    const SectionList& prefabs = CurrentLevelPrefabs();
    // SetCurrentSectionIndex accepts any value, so both ends are checked: with 3 sections only 0
    // to 2 pass. The sign is tested before the index is cast to size_t below.
    if (currentSectionIndex_ < 0 || currentSectionIndex_ >= static_cast<int32_t>(prefabs.size())) {
        engine::Log::Error("CoreController: level " + std::to_string(currentLevelIdx_) +
                           " has no section at index " + std::to_string(currentSectionIndex_) + " (" +
                           std::to_string(prefabs.size()) + " sections)");
        // Drops the earlier section, so the steps that follow see none rather than a stale one.
        currentSection_.Reset();
        return;
    }
    currentSection_ = CreateSection(prefabs[static_cast<size_t>(currentSectionIndex_)]);
}

Section* CoreController::CreateSection(const engine::Ref<Section>& prefab) {
    if (!prefab) {
        engine::Log::Error("CoreController.CreateSection: the section template is missing");
        return nullptr;
    }
    Section* section = GetEngine().Instantiate(prefab.Get(), dynamicCont.Get());
    section->Setup(CoreDef());
    // Sections are played at the origin, whatever position the template was saved with.
    section->transform()->SetPosition(glm::vec3(0.0f));
    return section;
}

void CoreController::CreatePlayer() {
    // Cleared first, so a missing template leaves no player instead of the previous level's.
    currentPlayer_.Reset();
    const engine::Ref<engine::GameObject>& prefab = Tuning().player.prefab;
    if (!prefab) {
        engine::Log::Warning("CoreController: the CoreDef has no player template (player.prefab)");
        return;
    }
    engine::GameObject* object = GetEngine().Instantiate(*prefab, dynamicCont.Get());
    object->transform()->SetPosition(glm::vec3(0.0f));
    // Stored before the Player lookup: an object without a Player still counts as the current
    // player and can receive touches through another inputs listener.
    currentPlayer_ = object;
    Section* section = currentSection_.Get();
    Player* player = object->GetComponent<Player>();
    if (!player) {
        engine::Log::Warning("CoreController: the player template " + prefab->name +
                             " has no Player; nothing paints");
        return;
    }
    if (section)
        player->Setup(section->positionFromScreenPos.Get(), section->paintable.Get(),
                      section->dynamicNavMesh.Get(), section);
}

// Null both when there is no player object and when that object has no Player; the callers pass
// the null on.
Player* CoreController::PlayerOfLevel() const {
    engine::GameObject* object = currentPlayer_.Get();
    return object ? object->GetComponent<Player>() : nullptr;
}

void CoreController::SetupImmobileWhenEditing() {
    Section* section = currentSection_.Get();
    if (!section) return;
    Player* player = PlayerOfLevel();
    for (ImmobileWhenEditing* immobile :
         section->gameObject()->GetComponentsInChildren<ImmobileWhenEditing>(false))
        immobile->Setup(player);
}

void CoreController::PlaceCamera() {
    Section* section = currentSection_.Get();
    CamController* camera = cam.Get();
    if (!section || !camera) return;
    // A section without a start leaves the camera where the previous level had it.
    if (engine::Transform* start = section->start.Get()) camera->transform()->SetPosition(start->position());
    // The easing speed the rig had in the previous level must not carry it off the new start.
    camera->posVelocity = glm::vec3(0.0f);
    camera->Setup(section->cameraLogic.Get(), PlayerOfLevel());
}

void CoreController::ConnectRunnersLogic() {
    Section* section = currentSection_.Get();
    RunnersAllyLogic* logic = section ? section->runnersAllyLogic.Get() : nullptr;
    // A missing section is not reported here, since creating it already logged the error.
    if (!logic) {
        if (section)
            engine::Log::Warning("CoreController: section " + section->gameObject()->name +
                                 " has no runners' logic; nothing can end the level");
        return;
    }
    logic->DidWinEvent.Add(this, &CoreController::Win);
    logic->DidLoseEvent.Add(this, &CoreController::GameOver);
}

void CoreController::Go() {
    // Listeners run while the machine is still in the previous state.
    onGameStarted.Invoke();
    GameStateMachine.SetState(&GS_STARTED);
}

void CoreController::EnterGame() { engine::Log::Info("Enter Game"); }

// Play needs nothing per frame from the core game itself; the section's parts run on their own.
void CoreController::GameUpdate() {}

// Looks for the interface rather than for Player, so any component that implements it can take the
// touches.
IInputsListener* CoreController::GameGetInputsListener() const {
    engine::GameObject* player = currentPlayer_.Get();
    return player ? player->GetComponent<IInputsListener>() : nullptr;
}

IInputsListener* CoreController::GetCurrentInputsListener() const {
    GameStateType* state = GameStateMachine.CurrentState();
    // Only GS_STARTED is given a listener function in Awake; in the other states the function is
    // empty and calling it would throw.
    return state && state->getInputsListenerFunc ? state->getInputsListenerFunc() : nullptr;
}

void CoreController::EndSection() {
    GameStateMachine.SetState(&GS_SECTION_ENDING);
    onSectionCompleted.Invoke();
}

void CoreController::UpdateSectionEnding() {
    // The comparison is strict: with the default 0.5 the section changes on the first update past
    // half a second.
    if (GameStateMachine.GetCurrentStateDuration() > Tuning().sectionEndingDuration) NextSection();
}

void CoreController::NextSection() { GameStateMachine.SetState(&GS_SECTION_TRANSTION); }

void CoreController::EnterSectionTransition() {
    // The index moves before the event, so listeners read the new index while CurrentSection still
    // returns the old section.
    ++currentSectionIndex_;
    onSectionChanged.Invoke();
    if (currentSectionIndex_ >= static_cast<int32_t>(CurrentLevelPrefabs().size())) {
        Win();
        return;
    }
    if (Section* old = currentSection_.Get()) GetEngine().Destroy(old->gameObject());
    CreateCurrentSection();
}

void CoreController::UpdateSectionTransition() {
    if (GameStateMachine.GetCurrentStateDuration() > Tuning().sectionTransitionDuration)
        GameStateMachine.SetState(&GS_STARTED);
}

void CoreController::EndLevel(GameStateType* outcome) {
    // Comparing addresses works because the states are members of this controller and the machine
    // holds pointers to them.
    if (GameStateMachine.CurrentState() == &GS_STARTED) GameStateMachine.SetState(outcome);
}

void CoreController::AnnounceLevelEnd(const char* message, engine::Event<>& event) {
    VibrationManager::Vibrate(VibrationManager::VibrationType::BIG);
    engine::Log::Info(message);
    event.Invoke();
}

// Win and GameOver only request a state. The vibration, log line and event belong to that state's
// start action, so an ignored outcome announces nothing.
void CoreController::Win() { EndLevel(&GS_WON); }
void CoreController::EnterWon() { AnnounceLevelEnd("VICTORY", onGameWon); }
void CoreController::GameOver() { EndLevel(&GS_GAME_OVER); }
void CoreController::EnterGameOver() { AnnounceLevelEnd("GAME OVER", onGameOver); }
