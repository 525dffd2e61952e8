/*
 * Connects the cohort provider to the saved record through two callbacks, or fails loudly when
 * either reference is unset.
 */
#include "game/core/SavedCohortStore.h"

#include "engine/core/Assert.h"

ENGINE_REGISTER_TYPE(SavedCohortStore);

void SavedCohortStore::Awake() {
    if (!provider || !savedDataController) {
        ENGINE_FAIL(
            "SavedCohortStore: provider and savedDataController must both be set; the cohort is not kept");
        return;
    }
    // The callbacks capture this reference, not the component, and test it on each call because
    // the controller may be gone by then.
    engine::Ref<SavedDataController> saved = savedDataController;
    provider->Setup(
        [saved]() -> std::optional<std::string> {
            if (!saved) return std::nullopt;
            return saved->SavedData().abCohort;
        },
        [saved](const std::string& cohort) {
            if (!saved) return;
            saved->SavedData().abCohort = cohort;
            saved->SaveData();
        });
}
