// Shared lighting: one directional light plus ambient, on a unit normal.
uniform vec3 u_lightDirection;  // towards the light, world space
uniform vec3 u_lightColor;      // colour × intensity; black when the scene has no light
uniform vec3 u_ambient;

vec3 Lit(vec3 albedo, vec3 normal) {
    float diffuse = max(dot(normal, normalize(u_lightDirection)), 0.0);
    return albedo * (u_ambient + u_lightColor * diffuse);
}
