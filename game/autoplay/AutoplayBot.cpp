/*
 * Plays levels by itself by turning each section's authored strokes into scripted touches, and
 * records how every section and level went. Update drives the phases: it waits for warm-up, starts
 * a level and its sections, enforces the time limits, then quits to the next warm-up or stops.
 * LateUpdate feeds in the strokes one at a time. The core game's events close results through
 * EndSection and End, which both ignore a repeated call, so a win or loss is recorded once
 * whichever path reports it first.
 */
#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/actors/RunnersAllyLogic.h"
#include "game/autoplay/SectionSolution.h"
#include "game/ground/PositionFromScreenPos.h"
#include "game/level/AppController.h"
#include "game/level/CoreController.h"
#include "game/level/Section.h"

ENGINE_REGISTER_TYPE(AutoplayBot);

namespace {

// The end of a stroke comes a little after its last point, so that the last move is seen
// before the finger lifts.
constexpr double kLiftDelay = 0.1;  // unscaled seconds
// The finger is given a point of the stroke's world path this often. Between two keys a
// scripted finger glides in a straight line on the screen, which the camera's perspective
// bends and paces unevenly over the ground; keys this close keep the finger on the authored
// path, at its authored pace, whatever the camera's distance and the screen's shape.
constexpr double kKeyInterval = 1.0 / 60.0;  // unscaled seconds

// Where the projection plane lies over world (x, z).
glm::vec3 OnPlane(const engine::Plane& plane, glm::vec2 p) {
    const engine::Ray down{glm::vec3(p.x, 1e4f, p.y), glm::vec3(0, -1, 0)};
    float enter = 0;
    if (plane.Raycast(down, enter)) return down.GetPoint(enter);
    return plane.ClosestPointOnPlane(glm::vec3(p.x, 0, p.y));
}

}  // namespace

std::string AutoplaySectionResult::Describe() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.2f s game time, %ld frames", gameTime, frames);
    return "section " + name + ": " + (won ? std::string("won") : "lost (" + reason + ")") + " with " +
           std::to_string(followers) + " followers (" + std::to_string(expectedFollowers) + " expected), " +
           buffer;
}

bool AutoplayResult::AsPlanned() const {
    // A level won without any recorded section does not count as planned, since the loop below
    // would otherwise accept an empty list.
    if (!won || played.empty()) return false;
    for (const AutoplaySectionResult& s : played)
        if (!s.AsPlanned()) return false;
    return true;
}

std::string AutoplayResult::Describe() const {
    std::string names;
    for (const std::string& s : sections) names += (names.empty() ? "" : ", ") + s;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.2f s game time, %ld frames", gameTime, frames);
    // Shows the level both counted from one and as the raw index: index 0 reads "level 1 (index
    // 0)".
    return "level " + std::to_string(levelIdx + 1) + " (index " + std::to_string(levelIdx) + "): seed " +
           std::to_string(seed) + ", sections [" + names + "], " +
           (won ? std::string("won") : "lost (" + reason + ")") + " after " + std::to_string(played.size()) +
           " of " + std::to_string(sections.size()) + " sections, with " + std::to_string(followers) +
           " followers (" + std::to_string(expectedFollowers) + " expected), " + buffer;
}

void AutoplayBot::Start() {
    lastFrame_ = std::chrono::steady_clock::now();
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    if (!core) {
        ENGINE_FAIL("AutoplayBot on " + gameObject()->name + ": no application shell with a core game (app)");
        // Without a core game there are no events to listen to, so the bot goes straight to its
        // final phase and plays nothing.
        phase_ = Phase::Done;
        return;
    }
    core->onSectionCompleted.Add(this, &AutoplayBot::OnSectionCompleted);
    core->onGameWon.Add(this, &AutoplayBot::OnWon);
    core->onGameOver.Add(this, &AutoplayBot::OnGameOver);
}

void AutoplayBot::Update() {
    // Runs before the phase checks, so pacing goes on whatever phase the bot is in.
    if (paceNavigation) PaceNavigation();
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    if (!core || phase_ == Phase::Done) return;
    switch (phase_) {
        case Phase::WaitWarmup:
            // The section must exist as well as the state, because StartLevel goes on to open it
            // and StartSection uses it unchecked.
            if (core->GameStateMachine.CurrentState() == &core->GS_WARMUP && core->CurrentSection())
                StartLevel();
            break;
        case Phase::Playing: {
            // Between sections nothing is played; the next one starts with play.
            if (!sectionOpen_) {
                // Reached for the second and later sections; StartLevel opens the first one
                // itself.
                if (core->GameStateMachine.CurrentState() == &core->GS_STARTED && core->CurrentSection())
                    StartSection();
                break;
            }
            const SectionSolution* solution = solution_.Get();
            const double limit = solution ? solution->timeLimit : 0;
            // Game time stands still while the game is frozen, so a run stuck at a gate would
            // never pass the first limit; the unscaled clock catches it. If the solution has gone,
            // the limit is 0 and the level ends as soon as either clock has moved.
            if (Time().time - startTime_ > limit ||
                Time().unscaledTime - startUnscaled_ > kUnscaledLimitFactor * limit)
                End(false, "time limit");
            break;
        }
        case Phase::Ended:
            // Handled one update after End, so quitting does not happen inside the game event or
            // listener that ended the level.
            if (Finished()) {
                phase_ = Phase::Done;
            } else {
                // Set before Quit, so that any game event raised on the way out finds the bot no
                // longer Playing and is ignored by the handlers.
                phase_ = Phase::WaitWarmup;
                app->Quit();  // warms up the saved level: the next one after a win, the same after a loss
            }
            break;
        case Phase::Done:
            break;
    }
}

void AutoplayBot::LateUpdate() {
    if (phase_ == Phase::Playing) PlayNextStroke();
}

void AutoplayBot::StartLevel() {
    CoreController* core = app->coreGame.Get();
    // Starts a fresh record; the level, seed and section names are read before play begins, so
    // they describe the level as it was set up.
    current_ = AutoplayResult{};
    current_.levelIdx = core->CurrentLevelIdx();
    current_.seed = core->currentSeed;
    for (const engine::Ref<Section>& prefab : core->CurrentLevelPrefabs())
        current_.sections.push_back(prefab ? prefab->gameObject()->name : std::string("(missing)"));
    levelStartTime_ = Time().time;
    levelStartFrame_ = Time().frameCount;
    sectionOpen_ = false;
    // Set before Go, because the event handlers drop whatever arrives outside Playing.
    phase_ = Phase::Playing;
    app->Go();
    StartSection();
}

void AutoplayBot::StartSection() {
    Section* section = app->coreGame->CurrentSection();
    section_ = section;
    solution_ = section->gameObject()->GetComponentInChildren<SectionSolution>(true);
    nextStroke_ = 0;
    // A negative value means that no script is running.
    script_ = -1;
    startTime_ = Time().time;
    startUnscaled_ = Time().unscaledTime;
    startFrame_ = Time().frameCount;
    sectionResult_ = AutoplaySectionResult{};
    sectionResult_.name = section->gameObject()->name;
    // Opened before the solution is checked: the failures below go through End, and EndSection
    // records a section only while it is open.
    sectionOpen_ = true;

    std::string error;
    if (!solution_) {
        engine::Log::Warning("AutoplayBot: section " + section->gameObject()->name +
                             " carries no SectionSolution");
        End(false, "no solution");
        return;
    }
    if (!solution_->Validate(error)) {
        engine::Log::Error("AutoplayBot: the solution of section " + section->gameObject()->name +
                           " is unusable: " + error);
        End(false, "bad solution");
        return;
    }
    sectionResult_.expectedFollowers = solution_->expectFollowers;
}

void AutoplayBot::PlayNextStroke() {
    if (!sectionOpen_) return;
    engine::Input& input = GetEngine().Get<engine::Input>();
    // Strokes never overlap. One whose time comes while the last is still playing waits for it to
    // finish, lift included, and then starts late.
    if (script_ >= 0 && input.IsPlaying(script_)) return;
    script_ = -1;
    const SectionSolution* solution = solution_.Get();
    const Section* section = section_.Get();
    if (!solution || !section || nextStroke_ >= solution->strokes.size()) return;
    const SolutionStroke& stroke = solution->strokes[nextStroke_];
    // A gate that freezes game time waits for the player to act: while time stands still the
    // next stroke comes at once, as a player's would, however the stroke before it paced
    // the runners there.
    if (Time().time - startTime_ < stroke.at && Time().timeScale > 0) return;

    const engine::Camera* camera = engine::Camera::MainOf(GetEngine());
    PositionFromScreenPos* projection = section->positionFromScreenPos.Get();
    if (!camera || !projection) {
        engine::Log::Error(
            std::string("AutoplayBot: no ") +
            (camera ? "projection object on section " + section->gameObject()->name : "main camera") +
            "; the solution cannot be played");
        End(false, "no camera or projection");
        return;
    }
    const engine::Plane& plane = projection->m_Plane();
    const engine::Screen& screen = GetEngine().Get<engine::Screen>();
    // The path's whole length in world units, needed first so that each segment can get its share
    // of the stroke's duration.
    float total = 0;
    for (size_t i = 1; i < stroke.points.size(); ++i)
        total += glm::distance(stroke.points[i - 1], stroke.points[i]);

    engine::ScriptedInput script;
    bool offScreen = false;
    auto toScreen = [&](glm::vec2 world) {
        const glm::vec3 s = camera->WorldToScreenPoint(OnPlane(plane, world));
        // One bad point marks the whole stroke. A depth of 0 or less lies behind the camera, and
        // the far edges are exclusive: on a screen 1080 wide, x = 1080 is already outside.
        offScreen = offScreen || s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= float(screen.width()) ||
                    s.y >= float(screen.height());
        return glm::vec2(s);
    };
    // All keys are projected now, with the camera where it stands at the start; a camera that
    // moves during the stroke does not change them.
    script.Begin(0, toScreen(stroke.points[0]));
    float along = 0;
    double at = 0;
    for (size_t i = 1; i < stroke.points.size(); ++i) {
        const glm::vec2 from = stroke.points[i - 1], to = stroke.points[i];
        along += glm::distance(from, to);
        // Time is shared out by distance: legs of 3 and 1 units in a 0.5 s stroke end at 0.375 and
        // 0.5 s, and get 23 and 8 moves. When all points coincide the total is 0, and the first
        // leg takes the full duration instead of dividing by zero.
        const double end = total > 0 ? double(stroke.duration) * along / total : double(stroke.duration);
        // At least one move per leg, so that each authored point is reached even when the leg
        // takes no time.
        const int steps = std::max(1, int(std::ceil((end - at) / kKeyInterval)));
        for (int k = 1; k <= steps; ++k)
            script.Move(at + (end - at) * k / steps, toScreen(glm::mix(from, to, float(k) / float(steps))));
        at = end;
    }
    script.End(double(stroke.duration) + kLiftDelay);
    if (offScreen) {
        const glm::vec3 c = camera->transform()->position();
        engine::Log::Warning("AutoplayBot: stroke " + std::to_string(nextStroke_) + " of section " +
                             section->gameObject()->name + " leaves the screen of the camera at (" +
                             std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) +
                             "); those touches miss");
    }
    // Played even when part of it is off the screen; the warning above is the only effect.
    script_ = input.Play(script);
    ++nextStroke_;
}

void AutoplayBot::EndSection(bool won, const std::string& reason) {
    if (!sectionOpen_) return;
    sectionOpen_ = false;
    // Lifts off any stroke still running, so that it does not carry over into the next section.
    if (script_ >= 0) GetEngine().Get<engine::Input>().Stop(script_);
    script_ = -1;
    AutoplaySectionResult& r = sectionResult_;
    r.won = won;
    r.reason = won ? std::string() : reason;
    r.followers = 0;
    // Counts the followers left at this moment, skipping destroyed and dead ones; the leader and
    // waiting runners are not included.
    if (const Section* section = section_.Get(); section && section->runnersAllyLogic)
        for (const auto& f : section->runnersAllyLogic->followers)
            if (const RunnerAlly* runner = f.Get(); runner && runner->state != RunnerAlly::State::Dead)
                ++r.followers;
    r.gameTime = Time().time - startTime_;
    r.frames = Time().frameCount - startFrame_;
    current_.played.push_back(r);
    // The level's totals are sums over its sections, so a level's follower count is not the size
    // of its last file.
    current_.followers += r.followers;
    current_.expectedFollowers += r.expectedFollowers;
    SectionPlayed.Invoke(current_.played.back());
}

void AutoplayBot::End(bool won, const std::string& reason) {
    if (phase_ != Phase::Playing && phase_ != Phase::WaitWarmup) return;
    // Closes the section still open, if there is one. After a win whose last section was already
    // completed this does nothing, so that section is not listed twice.
    EndSection(won, reason);
    current_.won = won;
    current_.reason = won ? std::string() : reason;
    current_.gameTime = Time().time - levelStartTime_;
    current_.frames = Time().frameCount - levelStartFrame_;
    results.push_back(current_);
    // Changed before the listeners run, so a call to End from one of them returns at once and adds
    // no second result.
    phase_ = Phase::Ended;
    LevelPlayed.Invoke(results.back());
}

void AutoplayBot::OnSectionCompleted() {
    // The level stays in Playing with no open section, and Update opens the next one once the game
    // is back in its started state.
    if (phase_ == Phase::Playing) EndSection(true, "");
}

void AutoplayBot::OnWon() {
    if (phase_ == Phase::Playing) End(true, "");
}

void AutoplayBot::OnGameOver() {
    if (phase_ == Phase::Playing) End(false, "game over");
}

// Holds frames to at least kPacedFrame of real time while a mesh rebuild is under way, so that
// fast frames do not race far ahead of it. At other times it only notes the time.
void AutoplayBot::PaceNavigation() {
    using Clock = std::chrono::steady_clock;
    const Section* section = section_.Get();
    const DynamicNavMesh* dynamic = section ? section->dynamicNavMesh.Get() : nullptr;
    const engine::NavMeshSurface* surface = dynamic ? dynamic->navMesh.Get() : nullptr;
    // A rebuild counts as running while its routine exists or the surface's last update is
    // unfinished.
    const bool rebuilding =
        dynamic && (dynamic->rebuildRoutine || (surface && !surface->LastUpdate().isDone()));
    // Measured from the end of the previous call, so a frame that already took longer is not
    // delayed further.
    if (rebuilding)
        std::this_thread::sleep_until(lastFrame_ + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(kPacedFrame)));
    lastFrame_ = Clock::now();
}
