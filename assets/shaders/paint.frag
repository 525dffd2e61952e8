#version 300 es
precision mediump float;
// Land colour from the paint amount (vertex alpha): sand on the slopes and the shore,
// _Color on fully painted ground; _TintStrength lets the vertex colour tint it.
in vec3 v_normal;
in vec4 v_color;
uniform vec4 _Color;
uniform vec4 _ShoreColor;
uniform float _TintStrength;
#include "lighting.glsl"
out vec4 fragColor;

void main() {
    float paint = v_color.a;
    vec3 albedo = mix(_ShoreColor.rgb, _Color.rgb, smoothstep(0.8, 0.97, paint));
    albedo *= mix(vec3(1.0), v_color.rgb, _TintStrength);
    fragColor = vec4(Lit(albedo, normalize(v_normal)), 1.0);
}
