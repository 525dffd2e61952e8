#pragma once
// HeightCurve: an authored curve of one float over one float, as keys (time, value)
// joined by straight segments and held flat beyond the first and last key. Written in
// data as [[t0, v0], [t1, v1], ...] with strictly increasing times; without keys it
// reads 0 everywhere.
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/TypeInfo.h"

struct HeightCurve {
    std::vector<glm::vec2> keys;  // (time, value), times strictly increasing

    float Evaluate(float t) const;
};

namespace engine {
template <>
struct ValueTraits<HeightCurve> {
    static bool Read(HeightCurve& curve, const Json& j, ReadContext& ctx);
    static void Write(const HeightCurve& curve, Json& out, WriteContext& ctx);
    static void Copy(const HeightCurve& from, HeightCurve& to, CopyContext&) { to = from; }
};
}  // namespace engine
