#version 300 es
// The painted ground. Each vertex is drawn at its stored height plus what is left of its
// height transition: uv2 = (start in unscaled seconds, offset, duration), drawn at
// y + offset × (1 − min(duration, T − start) / duration) while duration > 0, with
// T = _UnscaledTime, so land rises and sinks smoothly without the CPU touching it.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 4) in vec3 a_uv2;
// Per instance (one draw covers every object sharing a mesh and material): where it is
// drawn and how its normals turn.
layout(location = 5) in mat4 a_model;
layout(location = 9) in mat3 a_normalMatrix;
uniform mat4 u_viewProjection;
uniform float _UnscaledTime;
out vec3 v_normal;
out vec4 v_color;

void main() {
    vec3 p = a_position;
    float duration = a_uv2.z;
    if (duration > 0.0) {
        float elapsed = max(_UnscaledTime - a_uv2.x, 0.0);
        p.y += a_uv2.y * (1.0 - min(duration, elapsed) / duration);
    }
    v_normal = a_normalMatrix * a_normal;
    v_color = a_color;
    gl_Position = u_viewProjection * a_model * vec4(p, 1.0);
}
