#version 300 es
// A water surface: flat geometry (a large quad); the ripples are drawn per pixel.
layout(location = 0) in vec3 a_position;
// Per instance (one draw covers every object sharing a mesh and material): where it is
// drawn.
layout(location = 5) in mat4 a_model;
uniform mat4 u_viewProjection;
out vec3 v_world;

void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    gl_Position = u_viewProjection * world;
}
