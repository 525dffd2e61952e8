#pragma once
// TransactionUnit<TUType>: an amount (64-bit, may be zero or negative) of one
// transaction-unit type.
#include <cstdint>
#include <utility>

namespace Tessel::Inventory {

template <class TUType>
struct TransactionUnit {
    TUType type{};
    int64_t count = 0;

    TransactionUnit() = default;
    TransactionUnit(TUType type, int64_t count) : type(std::move(type)), count(count) {}

    template <class R>
    static void Reflect(R& r) {
        r.Field("type", &TransactionUnit::type);
        r.Field("count", &TransactionUnit::count);
    }

    friend bool operator==(const TransactionUnit&, const TransactionUnit&) = default;
};

}  // namespace Tessel::Inventory
