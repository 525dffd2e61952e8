// The plain solids data can name: "Cube" (edge 1), "Sphere" (radius 0.5), "Cylinder"
// (radius 0.5, height 1, base at the origin) and "Quad" (1 × 1 in the x–z plane, facing
// up), all centred on the origin unless said otherwise, white. Optional parameters:
// "color" ([r, g, b, a] 0..1) and, for the round ones, "sides".
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/LowPolyBuilder.h"
#include "engine/render/MeshLibrary.h"

namespace engine {
namespace {

Color32 ColorParam(const Json& params, Color32 fallback) {
    if (!params.is_object() || !params.contains("color")) return fallback;
    const Json& c = params["color"];
    if (!c.is_array() || c.size() < 3 || c.size() > 4) {
        Log::Warning(
            "MeshLibrary: \"color\" must be [r, g, b] or [r, g, b, a] with channels 0..1; using white");
        return fallback;
    }
    for (const Json& v : c)
        if (!v.is_number()) return fallback;
    return ToColor32(
        {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1});
}

int IntParam(const Json& params, const char* name, int fallback, int lo, int hi) {
    if (!params.is_object() || !params.contains(name) || !params[name].is_number_integer()) return fallback;
    return std::clamp(params[name].get<int>(), lo, hi);
}

const Color32 kWhite{255, 255, 255, 255};

const bool registered = [] {
    MeshLibrary::Register("Cube", [](const Json& p) {
        LowPolyBuilder b;
        b.Box({0, 0, 0}, {1, 1, 1}, ColorParam(p, kWhite));
        return b.Build();
    });
    MeshLibrary::Register("Sphere", [](const Json& p) {
        LowPolyBuilder b;
        int sides = IntParam(p, "sides", 12, 3, 64);
        b.Sphere({0, 0, 0}, 0.5f, sides, std::max(2, sides / 2), ColorParam(p, kWhite));
        return b.Build();
    });
    MeshLibrary::Register("Cylinder", [](const Json& p) {
        LowPolyBuilder b;
        b.Frustum({0, 0, 0}, 0.5f, 0.5f, 1.0f, IntParam(p, "sides", 12, 3, 64), ColorParam(p, kWhite));
        return b.Build();
    });
    MeshLibrary::Register("Quad", [](const Json& p) {
        LowPolyBuilder b;
        Color32 c = ColorParam(p, kWhite);
        b.Triangle({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, c, c, c, {0, 1, 0});
        b.Triangle({-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, c, c, c, {0, 1, 0});
        return b.Build();
    });
    return true;
}();

}  // namespace
}  // namespace engine
