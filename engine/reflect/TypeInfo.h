#pragma once
// Run-time type information for components, data assets and plain records: a name,
// a factory, the stored fields in declaration order, reflected methods (for events bound
// in data), the lifecycle hooks a component type overrides and its execution order.
//
// A type lists its stored fields once, in a static template member:
//     template <class R> static void Reflect(R& r) {
//         Base::Reflect(r);             // base fields first, if any
//         r.Field("speed", &Runner::speed);
//         r.Method("Go", &Runner::Go);
//     }
// Optional: `static constexpr int kExecutionOrder = -100;` (lower runs first).
// Types created by name from data are registered with ENGINE_REGISTER_TYPE(T).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;
class Object;
class Component;
class GameObject;
class Assets;
class Asset;
struct ReadContext;
struct WriteContext;
struct CopyContext;

// One stored field: how to read it from JSON, write it back and copy it between objects.
struct FieldOps {
    virtual ~FieldOps() = default;
    virtual bool Read(void* object, const Json& value, ReadContext& ctx) const = 0;
    virtual void Write(const void* object, Json& out, WriteContext& ctx) const = 0;
    virtual void Copy(const void* from, void* to, CopyContext& ctx) const = 0;
};

struct FieldInfo {
    std::string name;
    std::shared_ptr<FieldOps> ops;
};

struct MethodInfo {
    std::string name;
    std::function<void(void*)> invoke;  // takes the object (of the reflected type)
};

enum Callback : uint32_t {
    kAwake = 1 << 0,
    kOnEnable = 1 << 1,
    kStart = 1 << 2,
    kFixedUpdate = 1 << 3,
    kUpdate = 1 << 4,
    kLateUpdate = 1 << 5,
    kOnDisable = 1 << 6,
    kOnDestroy = 1 << 7,
};

struct TypeInfo {
    std::string name;  // "Tessel.Pooling.PoolsManager" for Tessel::Pooling::PoolsManager
    std::type_index id = typeid(void);
    std::vector<FieldInfo> fields;  // base fields first, in declaration order
    std::vector<MethodInfo> methods;
    uint32_t callbacks = 0;
    int executionOrder = 0;
    bool isComponent = false;
    std::function<void*()> create;                 // new default instance (nullptr if abstract)
    std::function<Object*(const void*)> asObject;  // cast to Object if the type is one
    std::function<bool(const Object*)> isInstance;
    std::function<void*(Object*)> fromObject;  // the object as this type, or nullptr
    std::function<Asset*(void*)> asAsset;      // for data asset types
    std::function<void*(Asset*)> fromAsset;    // the asset as this type, or nullptr

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

// Builder handed to T::Reflect.
template <class T>
class TypeBuilder;

namespace detail {
std::string Demangle(const char* mangled);
template <class T>
TypeInfo BuildTypeInfo();
}  // namespace detail

// The TypeInfo of T, built on first use.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = detail::BuildTypeInfo<T>();
    return info;
}

// Name → type, for types created from data.
class TypeRegistry {
public:
    static TypeRegistry& Instance();
    void Register(const TypeInfo& type);
    // Full name ("Tessel.Pooling.PoolsManager") or, if unambiguous, the last segment.
    const TypeInfo* Find(std::string_view name) const;

private:
    std::vector<const TypeInfo*> types_;
};

template <class T>
struct TypeRegistration {
    TypeRegistration() { TypeRegistry::Instance().Register(TypeOf<T>()); }
};

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_TYPE(T) \
    static const ::engine::TypeRegistration<T> ENGINE_CONCAT(engine_type_registration_, __COUNTER__)

// For a type that fields elsewhere refer to (Ref<T>, T*) where only its declaration is
// seen, as data low in the layers naming a type defined above them: ENGINE_DECLARE_TYPE(T)
// after each declaration of T (its header's too) says that T's TypeInfo is built in one
// place, the file that registers T with ENGINE_DEFINE_TYPE(T) instead of
// ENGINE_REGISTER_TYPE(T).
#define ENGINE_DECLARE_TYPE(T) \
    template <>                \
    const ::engine::TypeInfo& engine::TypeOf<T>()
#define ENGINE_DEFINE_TYPE(T)                                                        \
    template <>                                                                      \
    const ::engine::TypeInfo& engine::TypeOf<T>() {                                  \
        static const ::engine::TypeInfo info = ::engine::detail::BuildTypeInfo<T>(); \
        return info;                                                                 \
    }                                                                                \
    ENGINE_REGISTER_TYPE(T)

}  // namespace engine

#include "engine/reflect/TypeBuilder.h"
