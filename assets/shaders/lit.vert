#version 300 es
// Lit, vertex-coloured meshes (models, props).
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
// Per instance (one draw covers every object sharing a mesh and material): where it is
// drawn, how its normals turn, and the fade its animator gives it.
layout(location = 5) in mat4 a_model;
layout(location = 9) in mat3 a_normalMatrix;
layout(location = 12) in float a_alpha;
uniform mat4 u_viewProjection;
out vec3 v_normal;
out vec4 v_color;
out float v_alpha;

void main() {
    v_normal = a_normalMatrix * a_normal;
    v_color = a_color;
    v_alpha = a_alpha;
    gl_Position = u_viewProjection * a_model * vec4(a_position, 1.0);
}
