#pragma once
// Shader values. Every material's shader sees the global values set here, as uniforms
// of the same name ("_UnscaledTime"); a material's own values of the same name win.
// Names map to small ids once per process (PropertyToID), so per-frame setters need no
// string work. Global values live for the process. Main thread only.
//
// Shaders themselves are files under assets/shaders/: NAME.vert and NAME.frag, written in
// GLSL "#version 300 es" (they compile in OpenGL 3.3 core and ES 3.0 contexts). Vertex
// inputs: location 0 position, 1 normal, 2 colour (bytes, normalised), 3 uv, 4 uv2.
// Uniforms the renderer sets: u_model, u_normalMatrix, u_viewProjection, u_cameraPosition,
// u_lightDirection (towards the light), u_lightColor, u_ambient, u_time (unscaled seconds,
// wrapping hourly) and _Color (the material's colour).
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class Shader {
public:
    struct GlobalValue {
        int id = -1;
        glm::vec4 value{0.0f};
        int components = 1;  // 1: a float, 4: a vector
    };

    // The id of a property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    // The name behind an id ("" for an id never handed out).
    static const std::string& PropertyName(int id);

    static void SetGlobalFloat(std::string_view name, float value) {
        SetGlobalFloat(PropertyToID(name), value);
    }
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalVector(std::string_view name, const glm::vec4& value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    static void SetGlobalVector(int id, const glm::vec4& value);
    // 0 (or a zero vector) for a value never set.
    static float GetGlobalFloat(std::string_view name);
    static glm::vec4 GetGlobalVector(std::string_view name);

    // Every global value set so far, in the order first set.
    static const std::vector<GlobalValue>& Globals();
};

}  // namespace engine
