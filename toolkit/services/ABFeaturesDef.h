#pragma once
// ABFeaturesDef: the features that can be switched per test cohort (data asset). Each has a
// default state and per-cohort overrides; the last override naming the player's cohort wins.
#include <string>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"

namespace Tessel::ABTests {

struct ABCohortDef {
    std::string cohort;
    bool onModifier = true;  // the feature's state for players of `cohort`

    template <class R>
    static void Reflect(R& r) {
        r.Field("cohort", &ABCohortDef::cohort);
        r.Field("onModifier", &ABCohortDef::onModifier);
    }
};

struct ABFeature {
    std::string id;
    bool defaultOn = false;
    std::vector<ABCohortDef> modifierCohort;

    template <class R>
    static void Reflect(R& r) {
        r.Field("id", &ABFeature::id);
        r.Field("defaultOn", &ABFeature::defaultOn);
        r.Field("modifierCohort", &ABFeature::modifierCohort);
    }
};

class ABFeaturesDef final : public engine::Asset {
public:
    std::vector<ABFeature> features;

    template <class R>
    static void Reflect(R& r) {
        r.Field("features", &ABFeaturesDef::features);
    }
};

// The test cohorts (the control cohort is implied) and the chance given to each (data asset).
class ABCohortsDef final : public engine::Asset {
public:
    float cohortPercentageChance = 0;  // a fraction of 1, the same for every cohort
    std::vector<std::string> cohorts;

    template <class R>
    static void Reflect(R& r) {
        r.Field("cohortPercentageChance", &ABCohortsDef::cohortPercentageChance);
        r.Field("cohorts", &ABCohortsDef::cohorts);
    }
};

}  // namespace Tessel::ABTests
