/*
 * Finds fields, methods and types by name with linear scans, and makes the dotted names that these
 * lookups compare. The registry stores pointers, not copies, so a registered TypeInfo must stay
 * alive at its address.
 */
#include "engine/reflect/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

std::string detail::Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free; if it fails, the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    std::string name = status == 0 && out ? out.get() : mangled;
    // C++ scopes read as dots: Tessel::Pooling::PoolsManager → Tessel.Pooling.PoolsManager
    std::string dotted;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on the first call, so static registrations in other files work in whatever order they
    // are initialised.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Register(const TypeInfo& type) {
    for (const TypeInfo* t : types_)
        if (t == &type) return;
    types_.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    // An exact match wins before last segments are tried. With "A.Pool" and "B.Pool" registered,
    // "A.Pool" is found but "Pool" gives nullptr.
    for (const TypeInfo* t : types_)
        if (t->name == name) return t;
    const TypeInfo* found = nullptr;
    for (const TypeInfo* t : types_) {
        size_t dot = t->name.rfind('.');
        std::string_view last =
            dot == std::string::npos ? std::string_view(t->name) : std::string_view(t->name).substr(dot + 1);
        if (last == name) {
            if (found) return nullptr;  // ambiguous
            found = t;
        }
    }
    return found;
}

}  // namespace engine
