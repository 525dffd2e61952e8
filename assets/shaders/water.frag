#version 300 es
precision highp float;
// Moving ripples on _Color: three travelling waves bend the normal for the light and a
// glint, and their crests lighten towards _CrestColor. Animated on the renderer's clock.
in vec3 v_world;
uniform vec4 _Color;
uniform vec4 _CrestColor;
uniform float _WaveScale;     // ripples per world unit
uniform float _WaveStrength;  // how far they bend the surface normal
uniform float u_time;  // unscaled seconds
uniform vec3 u_cameraPosition;
#include "lighting.glsl"
out vec4 fragColor;

void main() {
    vec2 p = v_world.xz * _WaveScale;
    float t = u_time;
    vec2 d1 = vec2(0.8, 0.6), d2 = vec2(-0.5, 0.87), d3 = vec2(0.2, -0.98);
    float a1 = dot(p, d1) * 1.0 + t * 1.1;
    float a2 = dot(p, d2) * 1.7 + t * 1.6;
    float a3 = dot(p, d3) * 2.9 + t * 2.3;
    float height = sin(a1) + 0.6 * sin(a2) + 0.35 * sin(a3);
    vec2 slope = d1 * cos(a1) + 0.6 * 1.7 * d2 * cos(a2) + 0.35 * 2.9 * d3 * cos(a3);
    vec3 normal = normalize(vec3(-slope.x * _WaveStrength, 1.0, -slope.y * _WaveStrength));

    float crest = smoothstep(0.9, 1.8, height);
    vec3 albedo = mix(_Color.rgb, _CrestColor.rgb, crest * 0.8);
    vec3 color = Lit(albedo, normal);
    vec3 view = normalize(u_cameraPosition - v_world);
    vec3 halfway = normalize(normalize(u_lightDirection) + view);
    color += u_lightColor * pow(max(dot(normal, halfway), 0.0), 60.0) * 0.35;
    fragColor = vec4(color, 1.0);
}
