#pragma once
// An amount of one of the game's transaction-unit types, and a list of them (rewards,
// prices). The game's own operations do not use them yet.
#include <cstdint>
#include <string>

#include "game/core/SavedDataTUType.h"
#include "toolkit/foundation/TransactionUnit.h"
#include "toolkit/foundation/TransactionUnitList.h"

class SavedDataTU : public Tessel::Inventory::TransactionUnit<SavedDataTUType> {
public:
    SavedDataTU() = default;
    SavedDataTU(SavedDataTUCategory category, std::string id, int64_t count)
        : TransactionUnit<SavedDataTUType>(SavedDataTUType(category, std::move(id)), count) {}
    SavedDataTU(SavedDataTUType type, int64_t count)
        : TransactionUnit<SavedDataTUType>(std::move(type), count) {}
};

class SavedDataTUList : public Tessel::Inventory::TransactionUnitList<SavedDataTU> {};
