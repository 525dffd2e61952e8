#include "engine/physics/PrimitiveTriangles.h"

#include <cmath>

namespace engine {

void AppendBoxTriangles(const glm::vec3& h, std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    for (int i = 0; i < 8; ++i)
        vertices.emplace_back((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Two triangles per face, outward.
    static const int kFaces[12][3] = {
        {0, 4, 6}, {0, 6, 2},  // -x
        {1, 3, 7}, {1, 7, 5},  // +x
        {0, 1, 5}, {0, 5, 4},  // -y
        {2, 6, 7}, {2, 7, 3},  // +y
        {0, 2, 3}, {0, 3, 1},  // -z
        {4, 5, 7}, {4, 7, 6},  // +z
    };
    for (const auto& f : kFaces)
        for (int k : f) indices.push_back(k);
}

void AppendCapsuleTriangles(float radius, float halfCylinder, int axis, std::vector<glm::vec3>& vertices,
                            std::vector<int>& indices) {
    // Rings from the bottom pole to the top pole; the upper hemisphere's rings are shifted
    // up by the cylinder, the lower ones down, so the equator appears twice when there is
    // a cylinder between them.
    constexpr int kSegments = 12;
    constexpr int kHalfRings = 3;  // rings per hemisphere between pole and equator
    const float pi = 3.14159265358979f;
    int first = static_cast<int>(vertices.size());
    auto place = [&](float along, float a, float b) {
        glm::vec3 p;
        p[axis] = along;
        p[(axis + 1) % 3] = a;
        p[(axis + 2) % 3] = b;
        return p;
    };
    std::vector<std::pair<float, float>> rings;  // (height along the axis, ring radius)
    for (int r = 0; r <= kHalfRings; ++r) {
        float phi = -0.5f * pi + 0.5f * pi * r / kHalfRings;
        rings.emplace_back(-halfCylinder + radius * std::sin(phi), radius * std::cos(phi));
    }
    for (int r = halfCylinder > 0 ? 0 : 1; r <= kHalfRings; ++r) {
        float phi = 0.5f * pi * r / kHalfRings;
        rings.emplace_back(halfCylinder + radius * std::sin(phi), radius * std::cos(phi));
    }
    // Poles are single vertices; inner rings have kSegments vertices each.
    vertices.push_back(place(rings.front().first, 0, 0));
    for (size_t r = 1; r + 1 < rings.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            float theta = 2.0f * pi * s / kSegments;
            vertices.push_back(
                place(rings[r].first, rings[r].second * std::cos(theta), rings[r].second * std::sin(theta)));
        }
    vertices.push_back(place(rings.back().first, 0, 0));
    int inner = static_cast<int>(rings.size()) - 2;
    int bottom = 0, top = 1 + inner * kSegments;
    auto ring = [&](int r, int s) { return 1 + r * kSegments + (s % kSegments); };
    std::vector<int> tris;
    for (int s = 0; s < kSegments; ++s) {
        tris.insert(tris.end(), {bottom, ring(0, s), ring(0, s + 1)});
        for (int r = 0; r + 1 < inner; ++r) {
            int a = ring(r, s), b = ring(r, s + 1), c = ring(r + 1, s), d = ring(r + 1, s + 1);
            tris.insert(tris.end(), {a, c, b, b, c, d});
        }
        tris.insert(tris.end(), {ring(inner - 1, s), top, ring(inner - 1, s + 1)});
    }
    // The strips above share one orientation; turn it outward if the first triangle faces in.
    glm::vec3 a = vertices[first + tris[0]], b = vertices[first + tris[1]], c = vertices[first + tris[2]];
    bool flip = glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f) < 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        indices.push_back(tris[t]);
        indices.push_back(tris[t + (flip ? 2 : 1)]);
        indices.push_back(tris[t + (flip ? 1 : 2)]);
    }
}

}  // namespace engine
