#pragma once
// ToolkitABCohortProvider: draws the player's cohort once, stores it through the save
// callback the application supplies in Setup, and reads it back from then on. Queries before
// Setup log an error and answer the empty cohort.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "toolkit/foundation/Random.h"
#include "toolkit/services/ABFeaturesDef.h"
#include "toolkit/services/IABCohortProvider.h"

namespace Tessel::ABTests {

class ToolkitABCohortProvider final : public IABCohortProvider {
public:
    using GetSavedCohort = std::function<std::optional<std::string>()>;
    using SaveCohort = std::function<void(const std::string&)>;

    static inline const std::string ControlCohortName = "Control";

    const ABCohortsDef* cohortsDef = nullptr;
    GetSavedCohort getSavedCohortDelegate;
    SaveCohort saveCohortDelegate;
    std::optional<std::string> currentCohort;  // none until known; empty counts as known
    Random random = Random::FromTime();

    // Stores both callbacks and forgets the cohort known so far.
    void Setup(GetSavedCohort getSaved, SaveCohort save);
    std::string GetPlayerCohort() override;
    std::vector<std::string> GetAvailableCohorts() override { return GetAvailableCohorts(cohortsDef); }
    void SetCurrentCohort(const std::string& cohort);

    // Each cohort, the control first, gets cohortPercentageChance; past them, the empty cohort.
    static std::string DrawRandomCohort(Random& rand, const ABCohortsDef* def);
    // "Control", then the def's cohorts in order.
    static std::vector<std::string> GetAvailableCohorts(const ABCohortsDef* def);

    template <class R>
    static void Reflect(R& r) {
        r.Field("cohortsDef", &ToolkitABCohortProvider::cohortsDef);
    }
};

}  // namespace Tessel::ABTests
