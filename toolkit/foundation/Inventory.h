#pragma once
// Inventory<TUType>: how much of each transaction-unit type the player owns, one 64-bit
// count per type, stored in the saved record as a SerializableDictionary. A count is never
// negative: SetCount and reading a record turn a negative count into 0, and a reward that
// would pass the largest count stops there (each logged); entries are never removed. A
// reward or a cost is an amount: a negative one is refused (logged, nothing changes), so
// paying can never raise a count nor a reward lower it. It does not save itself: the
// owner of the record saves after a change.
#include <cstdint>
#include <limits>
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
        int64_t& owned = (*this)[type];
        if (owned > kMaxCount - count) {
            engine::Log::Error("Inventory.AddReward: " + std::to_string(owned) + " + " +
                               std::to_string(count) + " passes the largest count; the count stays at " +
                               std::to_string(kMaxCount));
            owned = kMaxCount;
            return;
        }
        owned += count;
    }
    void AddRewards(const TransactionUnitList<Unit>& rewards) {
        for (const Unit& tu : rewards.content) AddReward(tu);
    }
    void SetCount(const TUType& type, int64_t count) {
        if (count < 0) {
            engine::Log::Error("Inventory.SetCount: the count " + std::to_string(count) +
                               " is negative; 0 is kept");
            count = 0;
        }
        (*this)[type] = count;
    }

    // After the dictionary is read: a negative count (from a damaged or edited file) is
    // read as 0, with a message naming the file and the entry.
    bool OnAfterDeserialize(engine::ReadContext& ctx) {
        if (!SerializableDictionary<TUType, int64_t>::OnAfterDeserialize(ctx)) return false;
        size_t index = 0;
        for (auto& [type, count] : *this) {
            if (count < 0) {
                engine::Log::Error(ctx.file + ": field " + ctx.FieldPath() + ".values[" +
                                   std::to_string(index) + "]: the count " + std::to_string(count) +
                                   " is negative; read as 0");
                count = 0;
            }
            ++index;
        }
        return true;
    }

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

    static constexpr int64_t kMaxCount = std::numeric_limits<int64_t>::max();

private:
    static bool Refused(const char* operation, int64_t count) {
        if (count >= 0) return false;
        engine::Log::Error(std::string("Inventory.") + operation + ": the count " + std::to_string(count) +
                           " is negative; refused");
        return true;
    }
};

}  // namespace Tessel::Inventory
