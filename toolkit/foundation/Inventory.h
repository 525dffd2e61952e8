#pragma once
// Inventory<TUType>: how much of each transaction-unit type the player owns, one 64-bit
// count per type, stored in the saved record as a SerializableDictionary. Counts are not
// clamped (SetCount may store zero or a negative count); entries are never removed. A
// reward or a cost is an amount: a negative one is refused (logged, nothing changes), so
// paying can never raise a count nor a reward lower it. It does not save itself: the
// owner of the record saves after a change.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

#include "toolkit/foundation/SerializableDictionary.h"
#include "toolkit/foundation/TransactionUnit.h"
#include "toolkit/foundation/TransactionUnitList.h"

namespace Tessel::Inventory {

template <class TUType>
class Inventory : public SerializableDictionary<TUType, int64_t> {
public:
    using Unit = TransactionUnit<TUType>;

    // 0 for a type without entry (no entry is created).
    int64_t GetCount(const TUType& type) const {
        const int64_t* count = this->Find(type);
        return count ? *count : 0;
    }
    void AddReward(const Unit& tu) { AddReward(tu.type, tu.count); }
    void AddReward(const TUType& type, int64_t count) {
        if (Refused("AddReward", count)) return;
        (*this)[type] += count;
    }
    void AddRewards(const TransactionUnitList<Unit>& rewards) {
        for (const Unit& tu : rewards.content) AddReward(tu);
    }
    void SetCount(const TUType& type, int64_t count) { (*this)[type] = count; }

    // Whether the cost can be paid: always for a zero cost, never for a type without entry
    // or a negative cost.
    bool HasCost(const Unit& tu) const {
        if (Refused("HasCost", tu.count)) return false;
        if (tu.count == 0) return true;
        const int64_t* count = this->Find(tu.type);
        return count && *count >= tu.count;
    }
    // Pays the cost if it can; a zero cost changes nothing and creates no entry.
    bool PayCost(const Unit& tu) {
        if (Refused("PayCost", tu.count)) return false;
        if (tu.count == 0) return true;
        if (!HasCost(tu)) return false;
        *this->Find(tu.type) -= tu.count;
        return true;
    }

private:
    static bool Refused(const char* operation, int64_t count) {
        if (count >= 0) return false;
        engine::Log::Error(std::string("Inventory.") + operation + ": the count " + std::to_string(count) +
                           " is negative; refused");
        return true;
    }
};

}  // namespace Tessel::Inventory
