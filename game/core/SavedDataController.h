#pragma once
// SavedDataController: the game's saved record, in the file dataPath (authored in the
// scene) under the persistent data folder. A fresh record is exactly SavedData's defaults.
#include <string>
#include <string_view>

#include "game/core/SavedData.h"
#include "toolkit/foundation/SavedDataController.h"

class SavedDataController final : public Tessel::SavedDataController<SavedData> {
public:
    // The record of `controller`; without a controller nullptr, and the first time (tracked
    // in `reported`) an error naming `owner` and what is lost.
    static ::SavedData* RecordOf(SavedDataController* controller, const std::string& owner,
                                 std::string_view consequence, bool& reported);

protected:
    void FillInitialData(::SavedData&) override {}
};
