#pragma once
// SavedCohortStore: keeps the feature-test cohort in the saved record. At creation it hands
// the cohort provider the two callbacks that read the record's cohort and store a new one
// (the record is saved at once), so a cohort drawn once stays across restarts.
#include "engine/core/Ref.h"
#include "game/core/SavedDataController.h"
#include "toolkit/services/ToolkitABCohortProvider.h"

class SavedCohortStore final : public engine::Component {
public:
    engine::Ref<Tessel::ABTests::ToolkitABCohortProvider> provider;
    engine::Ref<SavedDataController> savedDataController;

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("provider", &SavedCohortStore::provider);
        r.Field("savedDataController", &SavedCohortStore::savedDataController);
    }
};
