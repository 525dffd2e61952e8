#pragma once
// TUTypeStrId<EnumType>: a transaction-unit type, named by a category of the game's
// enumeration and a string id (empty where a category has a single type). Equal when both
// category and id are equal (ids compared exactly, case-sensitive).
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

namespace Tessel::Inventory {

template <class EnumType>
struct TUTypeStrId {
    static_assert(std::is_enum_v<EnumType>, "the category must be an enumeration");

    EnumType type{};
    std::string id;

    TUTypeStrId() = default;
    TUTypeStrId(EnumType type, std::string id) : type(type), id(std::move(id)) {}

    template <class R>
    static void Reflect(R& r) {
        r.Field("type", &TUTypeStrId::type);
        r.Field("id", &TUTypeStrId::id);
    }

    friend bool operator==(const TUTypeStrId&, const TUTypeStrId&) = default;
};

}  // namespace Tessel::Inventory

template <class EnumType>
struct std::hash<Tessel::Inventory::TUTypeStrId<EnumType>> {
    size_t operator()(const Tessel::Inventory::TUTypeStrId<EnumType>& t) const noexcept {
        size_t h = std::hash<std::string>()(t.id);
        size_t c = std::hash<std::underlying_type_t<EnumType>>()(
            static_cast<std::underlying_type_t<EnumType>>(t.type));
        return h ^ (c + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};
