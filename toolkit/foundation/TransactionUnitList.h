#pragma once
// TransactionUnitList<T>: an ordered list of transaction units (a reward, a price).
#include <vector>

namespace Tessel::Inventory {

template <class T>
struct TransactionUnitList {
    std::vector<T> content;

    template <class R>
    static void Reflect(R& r) {
        r.Field("content", &TransactionUnitList::content);
    }

    friend bool operator==(const TransactionUnitList&, const TransactionUnitList&) = default;
};

}  // namespace Tessel::Inventory
