#pragma once
// ValueTraits<V>: how a field of type V is read from JSON, written to JSON and copied
// from a template to its instance. Specialised here for numbers, flags, strings, GLM
// vectors, lists, reflected records, asset pointers and Refs; other headers add their
// own (events, curves). Include engine/reflect/TypeInfo.h, never this file alone.
#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

template <class V, class Enable = void>
struct ValueTraits;  // no default: a field of an unsupported type fails to compile

template <class T>
class TypeBuilder;
template <class T>
const TypeInfo& TypeOf();

namespace detail {
const char* JsonKind(const Json& j);
// Resolves a reference written in data: an object path inside the template being read
// ("" or "." for its root, "A/B" for a descendant), or a template path ("x/y.json",
// optionally "x/y.json:A/B"). Returns the object of the wanted type there, or nullptr
// after adding an error.
Object* ResolveReference(ReadContext& ctx, const std::string& text, const TypeInfo& wanted);
const void* ResolveAsset(ReadContext& ctx, const std::string& path, const TypeInfo& wanted);
std::string PathOf(const Object* object, const GameObject* root);
bool ReadRecord(const TypeInfo& type, void* record, const Json& j, ReadContext& ctx);
void WriteRecord(const TypeInfo& type, const void* record, Json& out, WriteContext& ctx);
void CopyRecord(const TypeInfo& type, const void* from, void* to, CopyContext& ctx);
}  // namespace detail

template <>
struct ValueTraits<bool> {
    static bool Read(bool& v, const Json& j, ReadContext& ctx) {
        if (!j.is_boolean()) {
            ctx.Error(std::string("expected true or false, found ") + detail::JsonKind(j));
            return false;
        }
        v = j.get<bool>();
        return true;
    }
    static void Write(const bool& v, Json& out, WriteContext&) { out = v; }
    static void Copy(const bool& from, bool& to, CopyContext&) { to = from; }
};

// Whole numbers must fit the field: a value out of its type's range, a fraction or a
// negative number for an unsigned field is an error, never a wrapped or truncated value.
template <class V>
struct ValueTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static bool Read(V& v, const Json& j, ReadContext& ctx) {
        bool fits = false;
        if (j.is_number_unsigned()) {
            fits = std::in_range<V>(j.get<uint64_t>());
        } else if (j.is_number_integer()) {
            fits = std::in_range<V>(j.get<int64_t>());
        } else if (j.is_number_float()) {
            const double d = j.get<double>();
            if (!std::isfinite(d) || std::floor(d) != d) {
                ctx.Error("expected a whole number, found " + j.dump());
                return false;
            }
            // Whole doubles below 2^63 in size convert exactly; larger ones fit no field.
            fits = std::fabs(d) < 0x1p63 && std::in_range<V>(static_cast<int64_t>(d));
        } else {
            ctx.Error(std::string("expected a whole number, found ") + detail::JsonKind(j));
            return false;
        }
        if (!fits) {
            ctx.Error("expected a whole number from " + std::to_string(std::numeric_limits<V>::min()) +
                      " to " + std::to_string(std::numeric_limits<V>::max()) + ", found " + j.dump());
            return false;
        }
        v = j.is_number_float()      ? static_cast<V>(j.get<double>())
            : j.is_number_unsigned() ? static_cast<V>(j.get<uint64_t>())
                                     : static_cast<V>(j.get<int64_t>());
        return true;
    }
    static void Write(const V& v, Json& out, WriteContext&) { out = v; }
    static void Copy(const V& from, V& to, CopyContext&) { to = from; }
};

template <class V>
struct ValueTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static bool Read(V& v, const Json& j, ReadContext& ctx) {
        if (!j.is_number()) {
            ctx.Error(std::string("expected a number, found ") + detail::JsonKind(j));
            return false;
        }
        const double d = j.get<double>();
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<V>::max())) {
            const std::string max = Json(std::numeric_limits<V>::max()).dump();
            ctx.Error("expected a number from -" + max + " to " + max + ", found " + j.dump());
            return false;
        }
        v = static_cast<V>(d);
        return true;
    }
    static void Write(const V& v, Json& out, WriteContext&) { out = v; }
    static void Copy(const V& from, V& to, CopyContext&) { to = from; }
};

// The values an enumeration read from data may take, declared right after it, in the
// namespace that holds it (or holds its class):
//     ENGINE_ENUM_VALUES(RunnerAlly::State, Alive, Dead, Invincible);
// A reflected field of an enumeration without them does not compile.
#define ENGINE_ENUM_VALUES(E, ...)                        \
    [[maybe_unused]] constexpr auto EngineEnumValues(E) { \
        using enum E;                                     \
        return std::to_array<E>({__VA_ARGS__});           \
    }                                                     \
    static_assert(true)

// Enumerations are stored as their integer values; a value the enumeration does not
// list is an error.
template <class V>
struct ValueTraits<V, std::enable_if_t<std::is_enum_v<V>>> {
    using U = std::underlying_type_t<V>;
    static_assert(
        requires { EngineEnumValues(V{}); },
        "an enumeration read from data lists its values with ENGINE_ENUM_VALUES");
    static bool Read(V& v, const Json& j, ReadContext& ctx) {
        U u{};
        if (!ValueTraits<U>::Read(u, j, ctx)) return false;
        constexpr auto values = EngineEnumValues(V{});
        if (std::find(values.begin(), values.end(), static_cast<V>(u)) == values.end()) {
            std::string allowed;
            for (V e : values) allowed += (allowed.empty() ? "" : ", ") + std::to_string(static_cast<U>(e));
            ctx.Error("expected one of " + allowed + ", found " + j.dump());
            return false;
        }
        v = static_cast<V>(u);
        return true;
    }
    static void Write(const V& v, Json& out, WriteContext&) { out = static_cast<U>(v); }
    static void Copy(const V& from, V& to, CopyContext&) { to = from; }
};

template <>
struct ValueTraits<std::string> {
    static bool Read(std::string& v, const Json& j, ReadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error(std::string("expected a string, found ") + detail::JsonKind(j));
            return false;
        }
        v = j.get<std::string>();
        return true;
    }
    static void Write(const std::string& v, Json& out, WriteContext&) { out = v; }
    static void Copy(const std::string& from, std::string& to, CopyContext&) { to = from; }
};

// Colours: [r, g, b] or [r, g, b, a] with channels 0..1 (alpha defaults to 1).
template <>
struct ValueTraits<Color> {
    static bool Read(Color& c, const Json& j, ReadContext& ctx) {
        bool ok = j.is_array() && (j.size() == 3 || j.size() == 4);
        for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
        if (!ok) {
            ctx.Error("expected a colour [r, g, b] or [r, g, b, a] with channels 0..1");
            return false;
        }
        c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
             j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    static void Write(const Color& c, Json& out, WriteContext&) { out = Json::array({c.r, c.g, c.b, c.a}); }
    static void Copy(const Color& from, Color& to, CopyContext&) { to = from; }
};

// Byte colours: [r, g, b, a] with whole channels 0..255.
template <>
struct ValueTraits<Color32> {
    static bool Read(Color32& c, const Json& j, ReadContext& ctx) {
        bool ok = j.is_array() && j.size() == 4;
        for (size_t i = 0; ok && i < 4; ++i)
            ok = j[i].is_number_integer() && j[i].get<long long>() >= 0 && j[i].get<long long>() <= 255;
        if (!ok) {
            ctx.Error("expected a byte colour [r, g, b, a] with whole channels 0..255");
            return false;
        }
        c = {uint8_t(j[0].get<int>()), uint8_t(j[1].get<int>()), uint8_t(j[2].get<int>()),
             uint8_t(j[3].get<int>())};
        return true;
    }
    static void Write(const Color32& c, Json& out, WriteContext&) { out = Json::array({c.r, c.g, c.b, c.a}); }
    static void Copy(const Color32& from, Color32& to, CopyContext&) { to = from; }
};

// glm vectors as arrays of numbers.
template <int N, glm::qualifier Q>
struct ValueTraits<glm::vec<N, float, Q>> {
    using V = glm::vec<N, float, Q>;
    static bool Read(V& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array() || j.size() != static_cast<size_t>(N)) {
            ctx.Error("expected an array of " + std::to_string(N) + " numbers");
            return false;
        }
        V read = v;
        for (int i = 0; i < N; ++i)
            if (!ValueTraits<float>::Read(read[i], j[i], ctx)) return false;
        v = read;
        return true;
    }
    static void Write(const V& v, Json& out, WriteContext&) {
        out = Json::array();
        for (int i = 0; i < N; ++i) out.push_back(v[i]);
    }
    static void Copy(const V& from, V& to, CopyContext&) { to = from; }
};

// Integer glm vectors (grid coordinates) as arrays of whole numbers.
template <int N, glm::qualifier Q>
struct ValueTraits<glm::vec<N, int, Q>> {
    using V = glm::vec<N, int, Q>;
    static bool Read(V& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array() || j.size() != static_cast<size_t>(N)) {
            ctx.Error("expected an array of " + std::to_string(N) + " whole numbers");
            return false;
        }
        V read = v;
        for (int i = 0; i < N; ++i)
            if (!ValueTraits<int>::Read(read[i], j[i], ctx)) return false;
        v = read;
        return true;
    }
    static void Write(const V& v, Json& out, WriteContext&) {
        out = Json::array();
        for (int i = 0; i < N; ++i) out.push_back(v[i]);
    }
    static void Copy(const V& from, V& to, CopyContext&) { to = from; }
};

// Rotations: [x, y, z] Euler angles in degrees, or a quaternion [x, y, z, w].
template <>
struct ValueTraits<glm::quat> {
    static bool Read(glm::quat& q, const Json& j, ReadContext& ctx) {
        if (j.is_array() && j.size() == 3) {
            glm::vec3 e;
            if (!ValueTraits<glm::vec3>::Read(e, j, ctx)) return false;
            q = glm::quat(glm::radians(e));
            return true;
        }
        glm::vec4 v;
        if (!j.is_array() || j.size() != 4 || !ValueTraits<glm::vec4>::Read(v, j, ctx)) {
            ctx.errors.clear();
            ctx.Error("expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
            return false;
        }
        q = glm::quat(v.w, v.x, v.y, v.z);
        return true;
    }
    static void Write(const glm::quat& q, Json& out, WriteContext&) {
        out = Json::array({q.x, q.y, q.z, q.w});
    }
    static void Copy(const glm::quat& from, glm::quat& to, CopyContext&) { to = from; }
};

template <class E>
struct ValueTraits<std::vector<E>> {
    static bool Read(std::vector<E>& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            v.clear();
            return true;
        }
        if (!j.is_array()) {
            ctx.Error(std::string("expected an array, found ") + detail::JsonKind(j));
            return false;
        }
        // Read aside, so that a list with a bad element leaves the field as it was.
        std::vector<E> read(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.path.back() += "[" + std::to_string(i) + "]";
            ok = ValueTraits<E>::Read(read[i], j[i], ctx) && ok;
            ctx.path.back().erase(ctx.path.back().rfind('['));
        }
        if (ok) v = std::move(read);
        return ok;
    }
    static void Write(const std::vector<E>& v, Json& out, WriteContext& ctx) {
        out = Json::array();
        for (const E& e : v) {
            Json item;
            ValueTraits<E>::Write(e, item, ctx);
            out.push_back(std::move(item));
        }
    }
    static void Copy(const std::vector<E>& from, std::vector<E>& to, CopyContext& ctx) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) ValueTraits<E>::Copy(from[i], to[i], ctx);
    }
};

// Plain records: a JSON object with the record's fields by name.
template <class V>
concept HasReflect = requires(TypeBuilder<V>& b) {
    V::Reflect(b);
};

template <class V>
struct ValueTraits<V, std::enable_if_t<HasReflect<V> && !std::is_base_of_v<Object, V>>> {
    static bool Read(V& v, const Json& j, ReadContext& ctx) {
        bool ok = detail::ReadRecord(TypeOf<V>(), &v, j, ctx);
        // A record that checks itself after reading reports problems through ctx.
        if constexpr (requires {
                          { v.OnAfterDeserialize(ctx) } -> std::convertible_to<bool>;
                      }) {
            if (ok) ok = v.OnAfterDeserialize(ctx);
        } else if constexpr (requires { v.OnAfterDeserialize(); }) {
            if (ok) v.OnAfterDeserialize();
        }
        return ok;
    }
    static void Write(const V& v, Json& out, WriteContext& ctx) {
        if constexpr (requires { const_cast<V&>(v).OnBeforeSerialize(); })
            const_cast<V&>(v).OnBeforeSerialize();
        detail::WriteRecord(TypeOf<V>(), &v, out, ctx);
    }
    // A record with serialisation hooks is copied as it is written and read back, so that
    // state kept outside its fields (a dictionary's entries) comes along.
    static void Copy(const V& from, V& to, CopyContext& ctx) {
        if constexpr (requires { const_cast<V&>(from).OnBeforeSerialize(); })
            const_cast<V&>(from).OnBeforeSerialize();
        detail::CopyRecord(TypeOf<V>(), &from, &to, ctx);
        if constexpr (requires(ReadContext & rc) { to.OnAfterDeserialize(rc); }) {
            ReadContext rc;  // a copy of a valid record reads back without errors
            to.OnAfterDeserialize(rc);
        } else if constexpr (requires { to.OnAfterDeserialize(); }) {
            to.OnAfterDeserialize();
        }
    }
};

// Pointers to data assets: the asset's path in data.
template <class A>
struct ValueTraits<A*, std::enable_if_t<std::is_base_of_v<Asset, std::remove_const_t<A>>>> {
    static bool Read(A*& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) {
            ctx.Error(std::string("expected an asset path, found ") + detail::JsonKind(j));
            return false;
        }
        v = static_cast<A*>(const_cast<void*>(
            detail::ResolveAsset(ctx, j.get<std::string>(), TypeOf<std::remove_const_t<A>>())));
        return v != nullptr;
    }
    // An asset made in code has no path to name: it is written as none, which reads back.
    static void Write(A* const& v, Json& out, WriteContext&) {
        out = v && !v->assetPath.empty() ? Json(v->assetPath) : Json(nullptr);
    }
    static void Copy(A* const& from, A*& to, CopyContext&) { to = from; }
};

// References to scene objects: a path inside the template, or a template path.
template <class T>
struct ValueTraits<Ref<T>> {
    static bool Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            Set(v, nullptr);
            return true;
        }
        if (!j.is_string()) {
            ctx.Error(std::string("expected a reference (object or template path), found ") +
                      detail::JsonKind(j));
            return false;
        }
        Object* o = detail::ResolveReference(ctx, j.get<std::string>(), TypeOf<T>());
        Set(v, o);
        return o != nullptr;
    }
    static void Write(const Ref<T>& v, Json& out, WriteContext& ctx) {
        const Object* o = v.GetObject();
        out = o ? Json(detail::PathOf(o, ctx.root)) : Json(nullptr);
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& ctx) {
        Object* o = from.GetObject();
        Set(to, o ? ctx.Remap(o) : nullptr);
    }

private:
    // Through T's TypeInfo rather than a cast, so that T may be only declared here
    // (see ENGINE_DECLARE_TYPE).
    static void Set(Ref<T>& v, Object* o) {
        T* t = o ? static_cast<T*>(TypeOf<T>().fromObject(o)) : nullptr;
        v.Reset(t ? o : nullptr, t);
    }
};

}  // namespace engine
