/*
 * Turns member pointers into operations on void pointers. Each Field call stores a FieldOps that
 * casts the object back to T and passes the member to ValueTraits; each Method call stores a
 * closure that invokes it. BuildTypeInfo runs T::Reflect on such a builder, then adds the factory
 * and the casts that T's bases allow. The order of the Field calls is the order in which records
 * are written and copied.
 */
#pragma once
// TypeBuilder<T> collects the fields and methods that T::Reflect lists, and builds T's
// TypeInfo. Included by TypeInfo.h; not meant to be included on its own.
#include <concepts>

#include "engine/reflect/Value.h"

namespace engine {

template <class T>
concept Reflectable = requires(TypeBuilder<T>& b) {
    T::Reflect(b);
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class V>
    TypeBuilder& Field(const char* name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        // A pointer to a base's member converts to a pointer to T's member, so one MemberOps
        // casting to T serves inherited fields as well.
        V T::*m = member;
        info_.fields.push_back({name, std::make_shared<MemberOps<V>>(m)});
        return *this;
    }

    template <class C>
    TypeBuilder& Method(const char* name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the type or a base");
        void (T::*m)() = method;
        info_.methods.push_back({name, [m](void* object) { (static_cast<T*>(object)->*m)(); }});
        return *this;
    }

private:
    template <class V>
    struct MemberOps final : FieldOps {
        explicit MemberOps(V T::*m) : member(m) {}
        V T::*member;
        // The object pointer here, and in Write and Copy, must have been made from a T*: a
        // static_cast from void* cannot adjust an address that was taken from a base pointer.
        bool Read(void* object, const Json& value, ReadContext& ctx) const override {
            return ValueTraits<V>::Read(static_cast<T*>(object)->*member, value, ctx);
        }
        void Write(const void* object, Json& out, WriteContext& ctx) const override {
            ValueTraits<V>::Write(static_cast<const T*>(object)->*member, out, ctx);
        }
        void Copy(const void* from, void* to, CopyContext& ctx) const override {
            ValueTraits<V>::Copy(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, ctx);
        }
    };
    TypeInfo& info_;
};

// Component-only parts of a TypeInfo (hooks overridden, execution order); defined in
// Component.h, where Component is complete.
template <class T>
void FillComponentInfo(TypeInfo& info);

namespace detail {
template <class T>
TypeInfo BuildTypeInfo() {
    TypeInfo info;
    info.name = Demangle(typeid(T).name());
    info.id = typeid(T);
    // A type without Reflect still gets its name, id and casts, with no fields. One that only
    // inherits Reflect lists its base's fields.
    if constexpr (Reflectable<T>) {
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return static_cast<void*>(new T()); };
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        // Going through T* first lets the compiler shift the address where Object is not at the
        // start of T.
        info.asObject = [](const void* p) {
            return static_cast<Object*>(const_cast<T*>(static_cast<const T*>(p)));
        };
        info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        info.fromObject = [](Object* o) { return static_cast<void*>(dynamic_cast<T*>(o)); };
    }
    if constexpr (std::is_base_of_v<Asset, T>) {
        info.asAsset = [](void* p) { return static_cast<Asset*>(static_cast<T*>(p)); };
        info.fromAsset = [](Asset* a) { return static_cast<void*>(dynamic_cast<T*>(a)); };
    }
    if constexpr (requires { typename T::IsComponentTag; }) FillComponentInfo<T>(info);
    return info;
}
}  // namespace detail

}  // namespace engine
