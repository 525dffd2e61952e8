#version 300 es
precision mediump float;
in vec4 v_color;
in float v_alpha;
uniform vec4 _Color;
out vec4 fragColor;

void main() { fragColor = v_color * _Color * vec4(1.0, 1.0, 1.0, v_alpha); }
