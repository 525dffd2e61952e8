#version 300 es
precision mediump float;
in vec4 v_color;
uniform vec4 _Color;
out vec4 fragColor;

void main() { fragColor = v_color * _Color; }
