#pragma once
// ABFeaturesController: answers whether a feature is on for this player's cohort, from the
// features asset and the cohort provider, caching each answer until ClearCache. One per scene.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "toolkit/foundation/UniqueInstance.h"
#include "toolkit/services/ABFeaturesDef.h"
#include "toolkit/services/IABCohortProvider.h"

namespace Tessel::ABTests {

class ABFeaturesController final : public UniqueInstance<ABFeaturesController> {
public:
    engine::Ref<IABCohortProvider> cohortProvider;
    const ABFeaturesDef* def = nullptr;
    std::unordered_map<std::string, bool> features;  // the answer cache

    // An id missing from the def is inactive. useCache false neither reads nor fills the cache.
    bool IsFeatureActive(const std::string& id, bool useCache = true);
    void ClearCache() { features.clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("cohortProvider", &ABFeaturesController::cohortProvider);
        r.Field("def", &ABFeaturesController::def);
    }

protected:
    std::optional<bool> GetCachedValue(const std::string& id) const;
    void CacheValue(const std::string& id, bool value) { features[id] = value; }
    bool CheckFeatureActiveInternal(const std::string& id);
    bool CohortIs(const std::string& value);
};

}  // namespace Tessel::ABTests
