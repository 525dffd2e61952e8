#pragma once
// The global shader values of one engine: every material's shader sees them as uniforms of
// the same name ("_UnscaledTime"); a material's own value of the same name wins. Set by id
// (Shader::PropertyToID) so that per-frame setters need no string work. A subsystem:
// engine.Get<ShaderGlobals>().
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Shader.h"

namespace engine {

class ShaderGlobals final : public Subsystem {
public:
    struct Value {
        int id = -1;
        glm::vec4 value{0.0f};
        int components = 1;  // 1: a float, 4: a vector
    };

    using Subsystem::Subsystem;

    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value);
    void SetVector(std::string_view name, const glm::vec4& value) {
        SetVector(Shader::PropertyToID(name), value);
    }
    void SetVector(int id, const glm::vec4& value);
    // 0 (or a zero vector) for a value never set.
    float GetFloat(std::string_view name) const;
    glm::vec4 GetVector(std::string_view name) const;

    // Every value set so far, in the order first set.
    const std::vector<Value>& Values() const { return values_; }

private:
    void Set(int id, const glm::vec4& value, int components);
    const Value* Find(int id) const;
    std::vector<Value> values_;
};

}  // namespace engine
