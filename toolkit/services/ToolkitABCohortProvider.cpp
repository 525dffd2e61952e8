/*
 * Decides which test cohort the player belongs to, keeping the answer in currentCohort and going
 * to storage only through the two callbacks. A query returns the known cohort if there is one,
 * otherwise asks storage, and otherwise draws at random and passes the draw to the save callback.
 * Setup has to come first, since both callbacks start out empty.
 */
#include "toolkit/services/ToolkitABCohortProvider.h"

#include "engine/core/Log.h"

ENGINE_REGISTER_TYPE(Tessel::ABTests::ABFeaturesDef);
ENGINE_REGISTER_TYPE(Tessel::ABTests::ABCohortsDef);
ENGINE_REGISTER_TYPE(Tessel::ABTests::ToolkitABCohortProvider);

namespace Tessel::ABTests {

void ToolkitABCohortProvider::Setup(GetSavedCohort getSaved, SaveCohort save) {
    getSavedCohortDelegate = std::move(getSaved);
    saveCohortDelegate = std::move(save);
    // Forgetting the cohort makes the next query ask the new storage callback instead of answering
    // from the old one.
    currentCohort.reset();
}

std::string ToolkitABCohortProvider::GetPlayerCohort() {
    if (currentCohort) return *currentCohort;
    if (!getSavedCohortDelegate) {
        engine::Log::Error(
            "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate");
        return {};
    }
    currentCohort = getSavedCohortDelegate();
    engine::Log::Info("Saved cohort was : " + currentCohort.value_or(""));
    // Without a save callback the draw is not kept: currentCohort stays what storage said.
    if (!currentCohort || currentCohort->empty()) SetCurrentCohort(DrawRandomCohort(random, cohortsDef));
    return currentCohort.value_or("");
}

// Without a save callback nothing changes, not even in memory, so currentCohort never holds a
// value that was not handed to storage.
void ToolkitABCohortProvider::SetCurrentCohort(const std::string& cohort) {
    if (!saveCohortDelegate) {
        engine::Log::Error(
            "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate");
        return;
    }
    currentCohort = cohort;
    saveCohortDelegate(cohort);
    engine::Log::Info("New cohort " + cohort + " set");
}

// Walks the cohorts with a running sum, each owning a slice as wide as chance. With a chance of
// 0.1 and cohorts A and B, the slices end at 0.1 (Control), 0.2 (A) and 0.3 (B): r = 0.15 gives A,
// r = 0.5 gives the empty cohort. Reordering the def's cohorts therefore changes what a given r
// yields.
std::string ToolkitABCohortProvider::DrawRandomCohort(Random& rand, const ABCohortsDef* def) {
    const double r = rand.NextDouble();
    const double chance = def ? static_cast<double>(def->cohortPercentageChance) : 0.0;
    std::string result;
    double sum = 0;
    for (const std::string& cohort : GetAvailableCohorts(def)) {
        sum += chance;
        if (r <= sum) {
            result = cohort;
            break;
        }
    }
    engine::Log::Info("Draw cohort result : " + result);
    return result;
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts(const ABCohortsDef* def) {
    std::vector<std::string> cohorts{ControlCohortName};
    if (def) cohorts.insert(cohorts.end(), def->cohorts.begin(), def->cohorts.end());
    return cohorts;
}

}  // namespace Tessel::ABTests
