#pragma once
// SavedData: the player's saved progress (level index, best score, coins in the
// inventory; the vibration and sound settings; the feature-test cohort once drawn), kept in one JSON file by
// the game's SavedDataController. A new record is a fresh start: empty inventory, both settings on.
#include <string>

#include "game/core/SavedDataTUType.h"
#include "toolkit/foundation/Inventory.h"

class SavedDataInventory : public Tessel::Inventory::Inventory<SavedDataTUType> {};

class SavedData {
public:
    SavedDataInventory inventory;
    bool vibrationEnabled = true;
    bool audioEnabled = true;
    std::string abCohort;  // empty until the cohort is drawn

    template <class R>
    static void Reflect(R& r) {
        r.Field("inventory", &SavedData::inventory);
        r.Field("vibrationEnabled", &SavedData::vibrationEnabled);
        r.Field("audioEnabled", &SavedData::audioEnabled);
        r.Field("abCohort", &SavedData::abCohort);
    }
};
