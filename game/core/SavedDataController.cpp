/*
 * Looks up the saved record for callers that may have no controller; the caller owns `reported`,
 * so the error comes once per flag, not once per call.
 */
#include "game/core/SavedDataController.h"

#include "engine/core/Assert.h"

ENGINE_REGISTER_TYPE(SavedDataController);

SavedData* SavedDataController::RecordOf(SavedDataController* controller, const std::string& owner,
                                         std::string_view consequence, bool& reported) {
    if (controller) return &controller->SavedData();
    if (!reported) {
        // Set before the failure is raised, so the flag holds however ENGINE_FAIL leaves this
        // function.
        reported = true;
        ENGINE_FAIL(owner + ": no saved-data controller (savedDataController); " + std::string(consequence));
    }
    return nullptr;
}
