/*
 * Turns the core game's start, win and loss into progression events for the analytics service.
 * Start subscribes to the CoreController reached through the shell and hands over the build
 * version. From then on the handlers read level and score from that core at the moment of the
 * event, and keep no copy here. Each report goes out as a pair, one event for the game as a whole
 * and one for the level.
 */
#include "game/level/AnalyticsController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "toolkit/services/SocialPlatform.h"
#include "toolkit/services/VersionUtils.h"

ENGINE_REGISTER_TYPE(AnalyticsController);

using Tessel::AnalyticsService;
using Tessel::ProgressionStatus;

namespace {
constexpr const char* kGameProgression = "game";
}

// Listeners go on before the first frame, after the shell's (added at creation), so that on
// a win the shell has recorded the level before it is reported.
void AnalyticsController::Start() {
    if (CoreController* core = Core()) {
        core->onGameStarted.Add(this, &AnalyticsController::OnGameStarted);
        core->onGameWon.Add(this, &AnalyticsController::OnGameWon);
        core->onGameOver.Add(this, &AnalyticsController::OnGameOver);
    } else {
        ENGINE_FAIL("AnalyticsController " + gameObject()->name +
                    ": no application shell with a core game (app); progression is not reported");
    }
    Tessel::SocialPlatform::Initialize();
    if (const Tessel::VersionData* version = Tessel::VersionUtils::GetVersionData(GetEngine().GetAssets()))
        AnalyticsService::Get().SetBuildVersion(version->GetVersionName());
    else
        engine::Log::Warning("AnalyticsController: no version data; events carry no build version");
}

CoreController* AnalyticsController::Core() const {
    AppController* shell = app.Get();
    return shell ? shell->coreGame.Get() : nullptr;
}

// Reads the core's index, not the saved one that AppController raises on a win, so winning the
// level at index 4 is still reported as level_5.
std::string AnalyticsController::GetLevelTrackingIndex() const {
    const CoreController* core = Core();
    if (!core) return std::string();
    // The level's number, index + 1; an index at the largest count stays there.
    return std::to_string(
        std::clamp<int64_t>(core->CurrentLevelIdx(), -1, std::numeric_limits<int64_t>::max() - 1) + 1);
}

int32_t AnalyticsController::Score() const {
    const CoreController* core = Core();
    const ScoreController* scores = core ? core->scoreController.Get() : nullptr;
    if (!scores) return 0;
    // The clamp must precede the cast: a score of 3,000,000,000 is sent as 2,147,483,647.
    return static_cast<int32_t>(std::clamp<int64_t>(scores->Score(), std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void AnalyticsController::OnGameStarted() {
    AnalyticsService& analytics = AnalyticsService::Get();
    analytics.AddProgressionEvent(ProgressionStatus::Start, kGameProgression);
    analytics.AddProgressionEvent(ProgressionStatus::Start, "level_" + GetLevelTrackingIndex());
}

void AnalyticsController::OnGameWon() { SendEnd(ProgressionStatus::Complete); }
void AnalyticsController::OnGameOver() { SendEnd(ProgressionStatus::Fail); }

void AnalyticsController::SendEnd(ProgressionStatus status) {
    AnalyticsService& analytics = AnalyticsService::Get();
    // Read once, so both events carry the same number; the next warm-up resets it.
    const int32_t score = Score();
    analytics.AddProgressionEvent(status, kGameProgression, score);
    analytics.AddProgressionEvent(status, "level_" + GetLevelTrackingIndex(), score);
}
