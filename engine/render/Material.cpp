/*
 * Keeps a material's named uniform values in two small lists searched linearly, where a set
 * overwrites the first match or appends, so a name set here appears once. The main colour lives
 * outside the lists, and "_Color" is routed to it on both set and get.
 */
#include "engine/render/Material.h"

namespace engine {

ENGINE_REGISTER_TYPE(Material);

void Material::SetFloat(std::string_view name, float value) {
    for (MaterialFloat& f : floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    floats.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
    for (const MaterialFloat& f : floats)
        if (f.name == name) return f.value;
    // An unset name is not an error: the caller's fallback comes back and nothing is stored.
    return fallback;
}

void Material::SetColor(std::string_view name, const Color& value) {
    if (name == "_Color") {
        color = value;
        return;
    }
    for (MaterialColor& c : colors)
        if (c.name == name) {
            c.value = value;
            return;
        }
    colors.push_back({std::string(name), value});
}

Color Material::GetColor(std::string_view name, const Color& fallback) const {
    if (name == "_Color") return color;
    for (const MaterialColor& c : colors)
        if (c.name == name) return c.value;
    return fallback;
}

}  // namespace engine
