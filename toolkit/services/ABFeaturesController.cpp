/*
 * Answers feature queries by looking in the cache first, then working the answer out from the
 * asset and the player's cohort. Set def and cohortProvider before the first cached query: an
 * answer computed without them is stored too and stays until ClearCache.
 */
#include "toolkit/services/ABFeaturesController.h"

ENGINE_REGISTER_TYPE(Tessel::ABTests::ABFeaturesController);

namespace Tessel::ABTests {

bool ABFeaturesController::IsFeatureActive(const std::string& id, bool useCache) {
    if (!useCache) return CheckFeatureActiveInternal(id);
    // The optional tells a stored false from a missing entry, so inactive features are cache hits
    // as well.
    if (std::optional<bool> cached = GetCachedValue(id)) return *cached;
    const bool value = CheckFeatureActiveInternal(id);
    CacheValue(id, value);
    return value;
}

std::optional<bool> ABFeaturesController::GetCachedValue(const std::string& id) const {
    auto it = features.find(id);
    if (it == features.end()) return std::nullopt;
    return it->second;
}

bool ABFeaturesController::CheckFeatureActiveInternal(const std::string& id) {
    if (!def) return false;
    for (const ABFeature& feature : def->features) {
        if (feature.id != id) continue;
        bool value = feature.defaultOn;
        // No break on a match: with defaultOn false and overrides A on, then A off, cohort A ends
        // at false.
        for (const ABCohortDef& modifier : feature.modifierCohort)
            if (CohortIs(modifier.cohort)) value = modifier.onModifier;
        return value;
    }
    return false;
}

bool ABFeaturesController::CohortIs(const std::string& value) {
    return cohortProvider && cohortProvider->GetPlayerCohort() == value;
}

}  // namespace Tessel::ABTests
