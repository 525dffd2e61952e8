/*
 * Keeps the values in a flat list searched by id. Both setters go through Set, which overwrites an
 * entry in place or appends one, so an id appears once and keeps its first position. The getters
 * intern the name they are given, even when no value was set for it.
 */
#include "engine/render/ShaderGlobals.h"

#include <string>

#include "engine/core/Assert.h"

namespace engine {

const ShaderGlobals::Value* ShaderGlobals::Find(int id) const {
    for (const Value& g : values_)
        if (g.id == id) return &g;
    return nullptr;
}

void ShaderGlobals::Set(int id, const glm::vec4& value, int components) {
    // An id that was never handed out is not stored, so each listed value has a name to look up.
    if (!Shader::IsPropertyID(id)) {
        ENGINE_FAIL("Shader: global value set with unknown property id " + std::to_string(id));
        return;
    }
    for (Value& g : values_)
        if (g.id == id) {
            // The component count is replaced too: a float set again as a vector becomes a vector.
            g = {id, value, components};
            return;
        }
    values_.push_back({id, value, components});
}

void ShaderGlobals::SetFloat(int id, float value) { Set(id, glm::vec4(value, 0, 0, 0), 1); }
void ShaderGlobals::SetVector(int id, const glm::vec4& value) { Set(id, value, 4); }

float ShaderGlobals::GetFloat(std::string_view name) const {
    const Value* g = Find(Shader::PropertyToID(name));
    return g ? g->value.x : 0.0f;
}

glm::vec4 ShaderGlobals::GetVector(std::string_view name) const {
    const Value* g = Find(Shader::PropertyToID(name));
    return g ? g->value : glm::vec4(0.0f);
}

}  // namespace engine
