#include "game/level/CoreController.h"

#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/actors/FollowPoints.h"
#include "game/actors/StopQueue.h"
#include "game/core/CoreDef.h"
#include "game/core/IInputsListener.h"
#include "game/input/ImmobileWhenEditing.h"
#include "game/input/Player.h"
#include "toolkit/feedback/VibrationManager.h"
#include "toolkit/foundation/PoolsManager.h"

ENGINE_REGISTER_TYPE(CoreController);

using Tessel::Pooling::PoolsManager;
using Tessel::Vibration::VibrationManager;

namespace {

// The new runners wait at the start while the camera comes to them: the player cannot
// paint before play resumes, and a section's play counts from then, as for the first
// section of a level.
void HoldLeaderUntilPlay(CoreController& core) {
    Section* section = core.CurrentSection();
    RunnersAllyLogic* logic = section ? section->runnersAllyLogic.Get() : nullptr;
    RunnerAlly* leader = logic ? logic->mainRunner.Get() : nullptr;
    FollowPoints* follow = leader ? leader->followPoints.Get() : nullptr;
    StopQueue* queue = follow ? follow->stopQueue.Get() : nullptr;
    if (!queue) return;
    engine::Ref<CoreController> self = &core;
    queue->AddStop(StopQueue::Predicate(
        [self] { return self && self->GameStateMachine.CurrentState() == &self->GS_SECTION_TRANSTION; }));
}

}  // namespace

CoreController::CoreController() : random(Tessel::Random::FromTime()), playRandom(random) {}

const SectionList& CoreController::CurrentLevelPrefabs() const {
    static const SectionList kNone;
    return currentLevelPrefabs_ ? *currentLevelPrefabs_ : kNone;
}

void CoreController::Awake() {
    GameStateMachine.SetClock(GameStateMachine.GameTimeOf(GetEngine()));
    GS_WARMUP.startAction = [this] { EnterWarmup(); };
    GS_STARTED.startAction = [this] { EnterGame(); };
    GS_STARTED.updateAction = [this] { GameUpdate(); };
    GS_STARTED.leaveAction = [this] { LeaveGame(); };
    GS_STARTED.getInputsListenerFunc = [this] { return GameGetInputsListener(); };
    GS_SECTION_ENDING.updateAction = [this] { UpdateSectionEnding(); };
    GS_SECTION_TRANSTION.startAction = [this] { EnterSectionTransition(); };
    GS_SECTION_TRANSTION.updateAction = [this] { UpdateSectionTransition(); };
    GS_WON.startAction = [this] { EnterWon(); };
    GS_GAME_OVER.startAction = [this] { EnterGameOver(); };

    if (!def) ENGINE_FAIL("CoreController " + gameObject()->name + ": no CoreDef is set in def");
    currenciesController.Setup(def ? &def->currencies : nullptr);
    currentSeed = random.Next();
}

void CoreController::Update() { GameStateMachine.Update(); }

void CoreController::Warmup(int64_t levelIdx) {
    const ProgressionDef* progression = def ? def->GetProgression() : nullptr;
    const bool replaySameLevel = !progression || progression->replaySameLevelsAfterGameOver;
    const bool removePrevious = progression && progression->removePreviousSectionsForNextGame;
    int32_t seed;
    if (levelIdx == currentLevelIdx_) {
        if (replaySameLevel) {
            seed = currentSeed;
        } else {
            seed = currentSeed = random.Next();
        }
    } else {
        if (removePrevious && currentLevelPrefabs_)
            previousSectionsToRemove = *currentLevelPrefabs_;
        else
            previousSectionsToRemove.reset();
        seed = currentSeed = random.Next();
    }
    if (nextLevelSeed) {
        seed = currentSeed = *nextLevelSeed;
        nextLevelSeed.reset();
    }
    // The next level's seed is drawn from this generator after it served this level.
    random = Tessel::Random(seed);
    playRandom = Tessel::Random(seed);
    currentLevelIdx_ = levelIdx;
    GameStateMachine.SetState(&GS_WARMUP);
}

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
    // The new level's components start, and the released one is destroyed, here rather
    // than in the first frame of play (which a restart runs straight after).
    GetEngine().Settle();
}

void CoreController::Cleanup() {
    if (ScoreController* score = scoreController.Get()) score->Reset();
    currenciesController.SetCurrenciesWon(0);
    currenciesController.SetCurrenciesMultiplied(false);
    if (LevelRewards* r = rewards.Get()) r->Reset();
    engine::Transform* container = dynamicCont.Get();
    if (!container) {
        ENGINE_FAIL("CoreController " + gameObject()->name +
                    ": no dynamic container (dynamicCont); the level is built at the scene root");
        return;
    }
    // Releasing changes the children: work on a snapshot.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (engine::Transform* child : container->children()) children.emplace_back(child->gameObject());
    for (const auto& child : children) ReleaseLevelObject(child.Get());
}

void CoreController::ReleaseLevelObject(engine::GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    PoolsManager::ReleaseAllPooledChildren(object->transform());
    if (object->IsDestroyed()) return;  // a released part's listener may have taken it
    object->SetActive(false);
    PoolsManager::ReleaseObject(object);
}

void CoreController::GenerateLevel() {
    currentLevelPrefabs_ =
        LevelGenerator::GenerateLevel(CoreDef(), currentLevelIdx_, random, &debugForcedLevel,
                                      previousSectionsToRemove ? &*previousSectionsToRemove : nullptr);
    debugForcedLevel.clear();
    currentSectionIndex_ = 0;
}

void CoreController::CreateCurrentSection() {
    const SectionList& prefabs = CurrentLevelPrefabs();
    if (currentSectionIndex_ < 0 || currentSectionIndex_ >= static_cast<int32_t>(prefabs.size())) {
        engine::Log::Error("CoreController: level " + std::to_string(currentLevelIdx_) +
                           " has no section at index " + std::to_string(currentSectionIndex_) + " (" +
                           std::to_string(prefabs.size()) + " sections)");
        currentSection_.Reset();
        return;
    }
    currentSection_ = CreateSection(prefabs[static_cast<size_t>(currentSectionIndex_)]);
}

Section* CoreController::CreateSection(const engine::Ref<Section>& prefab) {
    if (!prefab) {
        ENGINE_FAIL("CoreController.CreateSection: the section template is missing");
        return nullptr;
    }
    Section* section = GetEngine().Instantiate(prefab.Get(), dynamicCont.Get());
    section->Setup(CoreDef());
    section->transform()->SetPosition(glm::vec3(0.0f));
    return section;
}

void CoreController::CreatePlayer() {
    currentPlayer_.Reset();
    const engine::Ref<engine::GameObject>& prefab = Tuning().player.prefab;
    if (!prefab) {
        engine::Log::Warning("CoreController: the CoreDef has no player template (player.prefab)");
        return;
    }
    engine::GameObject* object = GetEngine().Instantiate(*prefab, dynamicCont.Get());
    object->transform()->SetPosition(glm::vec3(0.0f));
    currentPlayer_ = object;
    if (!object->GetComponent<Player>())
        engine::Log::Warning("CoreController: the player template " + prefab->name +
                             " has no Player; nothing paints");
    SetupPlayer();
}

void CoreController::SetupPlayer() {
    Section* section = currentSection_.Get();
    if (Player* player = PlayerOfLevel(); player && section)
        player->Setup(section->positionFromScreenPos.Get(), section->paintable.Get(),
                      section->dynamicNavMesh.Get(), section);
}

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
    if (engine::Transform* start = section->start.Get()) camera->transform()->SetPosition(start->position());
    // The easing speed the rig had in the previous level must not carry it off the new start.
    camera->posVelocity = glm::vec3(0.0f);
    camera->Setup(section->cameraLogic.Get(), PlayerOfLevel());
}

// Between sections the rig is over the old goal: it glides back over the new section to
// its start for the length of the transition, so the player sees where the runners go
// next, and follows the new runners from there.
void CoreController::GlideCameraToStart() {
    Section* section = currentSection_.Get();
    CamController* camera = cam.Get();
    if (!section || !camera) return;
    camera->Setup(section->cameraLogic.Get(), PlayerOfLevel());
    if (engine::Transform* start = section->start.Get())
        camera->GlideTo(start->position(), Tuning().sectionTransitionDuration);
}

void CoreController::ConnectRunnersLogic() {
    Section* section = currentSection_.Get();
    RunnersAllyLogic* logic = section ? section->runnersAllyLogic.Get() : nullptr;
    if (!logic) {
        if (section)
            engine::Log::Warning("CoreController: section " + section->gameObject()->name +
                                 " has no runners' logic; nothing can end the level");
        return;
    }
    logic->DidWinEvent.Add(this, &CoreController::SectionWon);
    logic->DidLoseEvent.Add(this, &CoreController::GameOver);
    if (LevelRewards* r = rewards.Get()) r->Watch(section);
}

void CoreController::Go() {
    onGameStarted.Invoke();
    GameStateMachine.SetState(&GS_STARTED);
    // What starting play showed or built (the HUD, its section markers) starts and is laid
    // out now, not in the first frame of play.
    GetEngine().Settle();
}

void CoreController::EnterGame() { engine::Log::Info("Enter Game"); }

// Play needs nothing per frame from the core game itself; the section's parts run on their own.
void CoreController::GameUpdate() {}

void CoreController::LeaveGame() {
    if (IInputsListener* listener = GameGetInputsListener()) listener->InputCancel();
}

IInputsListener* CoreController::GameGetInputsListener() const {
    engine::GameObject* player = currentPlayer_.Get();
    return player ? player->GetComponent<IInputsListener>() : nullptr;
}

IInputsListener* CoreController::GetCurrentInputsListener() const {
    GameStateType* state = GameStateMachine.CurrentState();
    return state && state->getInputsListenerFunc ? state->getInputsListenerFunc() : nullptr;
}

void CoreController::SectionWon() {
    if (!InPlay()) return;
    Section* section = currentSection_.Get();
    if (LevelRewards* r = rewards.Get(); r && section) r->SectionWon(*section);
    if (currentSectionIndex_ + 1 < static_cast<int32_t>(CurrentLevelPrefabs().size())) {
        EndSection();
        return;
    }
    if (LevelRewards* r = rewards.Get(); r && section) r->LevelWon(*section, currenciesController);
    Win();
}

void CoreController::EndSection() {
    GameStateMachine.SetState(&GS_SECTION_ENDING);
    onSectionCompleted.Invoke();
}

void CoreController::UpdateSectionEnding() {
    if (GameStateMachine.GetCurrentStateDuration() > Tuning().sectionEndingDuration) NextSection();
}

void CoreController::NextSection() { GameStateMachine.SetState(&GS_SECTION_TRANSTION); }

void CoreController::EnterSectionTransition() {
    ++currentSectionIndex_;
    onSectionChanged.Invoke();
    if (currentSectionIndex_ >= static_cast<int32_t>(CurrentLevelPrefabs().size())) {
        // Past the last section (a section state entered by hand): the level is won.
        GameStateMachine.SetState(&GS_WON);
        return;
    }
    if (Section* old = currentSection_.Get()) ReleaseLevelObject(old->gameObject());
    CreateCurrentSection();
    // The new section's navigation is built on the worker while the camera glides over it
    // (its leader is held until play resumes): its main thread cost stays off this frame.
    if (Section* section = currentSection_.Get(); section && section->dynamicNavMesh)
        section->dynamicNavMesh->BuildFirstOnWorker();
    // As at warm-up, the player, the immobile bodies, the camera and the win and lose
    // connections are set up on the new section; the player object stays.
    SetupPlayer();
    SetupImmobileWhenEditing();
    GlideCameraToStart();
    ConnectRunnersLogic();
    HoldLeaderUntilPlay(*this);
    if (Section* section = currentSection_.Get())
        if (PaintableTiled* ground = section->paintable.Get())
            ground->RiseFromWater(Tuning().sectionLandRiseDuration);
}

void CoreController::UpdateSectionTransition() {
    if (GameStateMachine.GetCurrentStateDuration() > Tuning().sectionTransitionDuration)
        GameStateMachine.SetState(&GS_STARTED);
}

bool CoreController::InPlay() const {
    // The next section's runners run from its creation, during the transition too.
    GameStateType* state = GameStateMachine.CurrentState();
    return state == &GS_STARTED || state == &GS_SECTION_TRANSTION;
}

void CoreController::EndLevel(GameStateType* outcome) {
    if (InPlay()) GameStateMachine.SetState(outcome);
}

void CoreController::AnnounceLevelEnd(const char* message, engine::Event<>& event) {
    VibrationManager::Vibrate(GetEngine(), VibrationManager::VibrationType::BIG);
    engine::Log::Info(message);
    event.Invoke();
}

void CoreController::Win() { EndLevel(&GS_WON); }
void CoreController::EnterWon() { AnnounceLevelEnd("VICTORY", onGameWon); }
void CoreController::GameOver() { EndLevel(&GS_GAME_OVER); }
void CoreController::EnterGameOver() { AnnounceLevelEnd("GAME OVER", onGameOver); }
