#pragma once
// AutoplayBot: plays levels through the application shell as a player would. It starts
// each level the shell has warmed up and plays each of its sections in turn: once play
// (re)starts on a section, that section's SectionSolution is played as scripted touches
// (the solution's world points on the section's projection plane, seen through the main
// camera, so they go the same way as a real finger: input controller, core game, player),
// its stroke times counted from that start. It records each section's and each level's
// outcome. It starts a level, and leaves it after its outcome, by pressing the screens'
// buttons as a finger does (ScreenPresser): Start on the main menu; on the result screen,
// a moment later, Continue or the way back (a level still in play is left through the
// pause panel), which warms up the saved level for the next round. A section without a
// valid solution, or not ended within its solution's time limit, loses the level.
//
// It plays on game time and frame counts only, and puts the engine's navigation updates in
// effect on a fixed frame after they start, so the same save and seed give the same
// outcome, game time and frame count on every run and every machine.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/autoplay/ScreenPresser.h"

class AppController;
class Section;
class SectionSolution;

// One section of a played level.
struct AutoplaySectionResult {
    std::string name;
    bool won = false;
    std::string reason;         // for a section not won
    double gameTime = 0;        // seconds of game time from its start of play to its outcome
    long frames = 0;            // frames from its start of play to its outcome
    int followers = 0;          // living followers in the main runner's file at the outcome
    int expectedFollowers = 0;  // what its solution gathers (SectionSolution::expectFollowers)

    bool AsPlanned() const { return won && followers >= expectedFollowers; }
    // One line: name, outcome, followers, game time, frames.
    std::string Describe() const;
};

struct AutoplayResult {
    int64_t levelIdx = 0;
    int32_t seed = 0;
    std::vector<std::string> sections;  // names of the level's section templates, in play order
    bool won = false;
    std::string reason;         // for a level not won: "game over", "time limit", "no solution", ...
    double gameTime = 0;        // seconds of game time from the start to the outcome
    long frames = 0;            // frames from the start to the outcome
    int followers = 0;          // living followers brought to the goals, over the sections played
    int expectedFollowers = 0;  // what the solutions of the sections played gather
    std::vector<AutoplaySectionResult> played;  // the sections played, in order; the last one ended the level

    // Won, every section with at least the followers its solution expects.
    bool AsPlanned() const;

    // One line: level, seed, sections, outcome, game time, frames.
    std::string Describe() const;
};

class AutoplayBot final : public engine::Component {
public:
    // Touches are made after the camera rig has moved for the frame, so that the next
    // frame's press lands where the bot aimed.
    static constexpr int kExecutionOrder = 1000;
    // The frame the bot's strokes are timed in: their seconds become frames at this rate.
    static constexpr double kFrame = 1.0 / 60.0;
    // A level also ends as lost after this many times its time limit in frames of kFrame
    // (game time stops while a gate freezes time).
    static constexpr double kFrameLimitFactor = 3.0;
    // Navigation updates go in effect this many frames after they start, as on a phone,
    // whose worker is done within a frame; the same number on every machine makes runs
    // repeat.
    static constexpr int kNavigationSwapFrames = 1;
    // A full build on the worker (the next section's, during the transition) takes a few
    // frames of a phone's worker: it goes in effect this many frames after it starts.
    static constexpr int kFullBuildSwapFrames = 6;
    // Frames the result screen is looked at (its score counts up) before its button is pressed.
    static constexpr long kResultFrames = 90;
    // Frames the main menu may take to offer its Start button before the level counts as lost.
    static constexpr long kStartPatience = 600;

    engine::Ref<AppController> app;
    int32_t levelsToPlay = 1;

    std::vector<AutoplayResult> results;                               // in play order
    engine::CallbackList<const AutoplaySectionResult&> SectionPlayed;  // after each section
    engine::CallbackList<const AutoplayResult&> LevelPlayed;           // after each level

    bool Finished() const { return int32_t(results.size()) >= levelsToPlay; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("app", &AutoplayBot::app);
        r.Field("levelsToPlay", &AutoplayBot::levelsToPlay);
    }

private:
    enum class Phase { WaitWarmup, Playing, Ended, Done };

    void StartLevel();
    // Play has started on the core game's current section: its solution from now on.
    void StartSection();
    void PlayNextStroke();
    // Records the current section's outcome (once per section).
    void EndSection(bool won, const std::string& reason);
    // Records the level's outcome (once per level), ending its section first.
    void End(bool won, const std::string& reason);
    void OnSectionCompleted();
    void OnWon();
    void OnGameOver();

    Phase phase_ = Phase::WaitWarmup;
    AutoplayResult current_;
    AutoplaySectionResult sectionResult_;
    bool sectionOpen_ = false;  // a section is being played and has no outcome yet
    engine::Ref<Section> section_;
    engine::Ref<SectionSolution> solution_;
    size_t nextStroke_ = 0;
    int script_ = -1;       // handle of the stroke being played, or -1
    double startTime_ = 0;  // of the current section's play
    long startFrame_ = 0;
    double levelStartTime_ = 0;
    long levelStartFrame_ = 0;
    ScreenPresser presser_;
    long phaseFrame_ = 0;  // frame count when the phase last changed to WaitWarmup or Ended
};
