#version 300 es
precision mediump float;
in vec3 v_normal;
in vec4 v_color;
in float v_alpha;
uniform vec4 _Color;
#include "lighting.glsl"
out vec4 fragColor;

void main() {
    vec3 albedo = v_color.rgb * _Color.rgb;
    fragColor = vec4(Lit(albedo, normalize(v_normal)), v_color.a * _Color.a * v_alpha);
}
