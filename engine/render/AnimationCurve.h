#pragma once
// An authored curve of one float over one float: keys (time, value, in-tangent,
// out-tangent) joined by cubic Hermite segments, held flat before the first key and after
// the last. In data: [[t, v], ...] (tangents follow the straight lines to the neighbouring
// keys, so two keys make a straight line) or [[t, v, in, out], ...]; times strictly
// increasing. Without keys it reads 0 everywhere.
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace engine {

struct CurveKey {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

struct AnimationCurve {
    std::vector<CurveKey> keys;

    float Evaluate(float t) const;
    // 0 → 0 and 1 → 1 in a straight line.
    static AnimationCurve Linear();
};

template <>
struct ValueTraits<AnimationCurve> {
    static bool Read(AnimationCurve& curve, const Json& j, ReadContext& ctx);
    static void Write(const AnimationCurve& curve, Json& out, WriteContext& ctx);
    static void Copy(const AnimationCurve& from, AnimationCurve& to, CopyContext&) { to = from; }
};

}  // namespace engine
