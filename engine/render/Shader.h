#pragma once
// Shader property names. Names map to small ids (PropertyToID), so per-frame setters need
// no string work. The table only interns names: it is the same for every engine, and the
// values behind the ids belong to each engine (ShaderGlobals.h, materials). Main thread only.
//
// Shaders themselves are files under assets/shaders/: NAME.vert and NAME.frag, written in
// GLSL "#version 300 es" (they compile in OpenGL 3.3 core and ES 3.0 contexts). Vertex
// inputs: location 0 position, 1 normal, 2 colour (bytes, normalised), 3 uv, 4 uv2.
// Uniforms the renderer sets: u_model, u_normalMatrix, u_viewProjection, u_cameraPosition,
// u_lightDirection (towards the light), u_lightColor, u_ambient, u_time (unscaled seconds,
// wrapping hourly) and _Color (the material's colour).
#include <string>
#include <string_view>

namespace engine {

class Shader {
public:
    // The id of a property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    // The name behind an id ("" for an id never handed out).
    static const std::string& PropertyName(int id);
    static bool IsPropertyID(int id);
};

}  // namespace engine
