#pragma once
// The transaction-unit types of the game's saved record: a category (stored as its
// integer value) and an id, empty for every type the game has.
#include <cstdint>
#include <functional>

#include "engine/reflect/TypeInfo.h"
#include "toolkit/foundation/TUTypeStrId.h"

enum class SavedDataTUCategory : int32_t {
    CURRENCY = 0,
    SKIN = 1,
    NO_AD = 2,
    BEST_SCORE_DEFAULT = 10,
    PLAYER_LEVEL = 11,
};
ENGINE_ENUM_VALUES(SavedDataTUCategory, CURRENCY, SKIN, NO_AD, BEST_SCORE_DEFAULT, PLAYER_LEVEL);

class SavedDataTUType : public Tessel::Inventory::TUTypeStrId<SavedDataTUCategory> {
public:
    SavedDataTUType() = default;
    SavedDataTUType(SavedDataTUCategory category, std::string id)
        : TUTypeStrId<SavedDataTUCategory>(category, std::move(id)) {}

    static const SavedDataTUType CURRENCY;            // coins owned
    static const SavedDataTUType BEST_SCORE_DEFAULT;  // best score reached
    static const SavedDataTUType NO_AD;               // declared, not read by the game
    static const SavedDataTUType LEVEL_IDX;           // next level to play = levels won
};

template <>
struct std::hash<SavedDataTUType> : std::hash<Tessel::Inventory::TUTypeStrId<SavedDataTUCategory>> {};
