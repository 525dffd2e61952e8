#version 300 es
// Flat colour: the vertex colour times the material colour, no lighting.
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
out vec4 v_color;

void main() {
    v_color = a_color;
    gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0);
}
