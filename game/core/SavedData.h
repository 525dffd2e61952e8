#pragma once
// SavedData: the player's saved progress (level index, best score, coins in the
// inventory; the vibration and sound settings; the feature-test cohort once drawn), kept in one JSON file by
// the game's SavedDataController. A new record is a fresh start: empty inventory, both settings on.
// Reading a record checks what it holds: a negative count reads as 0 (the inventory's own
// check), and a level index past kMaxLevelIdx as kMaxLevelIdx, each with a message.
#include <cstdint>
#include <string>

#include "engine/reflect/ReadContext.h"

#include "game/core/SavedDataTUType.h"
#include "toolkit/foundation/Inventory.h"

class SavedDataInventory : public Tessel::Inventory::Inventory<SavedDataTUType> {};

class SavedData {
public:
    SavedDataInventory inventory;
    bool vibrationEnabled = true;
    bool audioEnabled = true;
    std::string abCohort;  // empty until the cohort is drawn

    // The last level index a record holds: far past any play, and small enough that a
    // level's number (index + 1) fits every counter and report it goes into.
    static constexpr int64_t kMaxLevelIdx = 999'999'999;

    bool OnAfterDeserialize(engine::ReadContext& ctx);

    template <class R>
    static void Reflect(R& r) {
        r.Field("inventory", &SavedData::inventory);
        r.Field("vibrationEnabled", &SavedData::vibrationEnabled);
        r.Field("audioEnabled", &SavedData::audioEnabled);
        r.Field("abCohort", &SavedData::abCohort);
    }
};
