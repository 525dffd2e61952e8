/*
 * Samples a keyed curve and converts it from and to JSON. Read checks the keys and works out
 * missing tangents before it replaces the curve's own, so a failed read leaves the curve as it
 * was. Evaluate does not check the order of times itself: keys filled in code must keep them
 * strictly increasing too.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (!(t > keys.front().time)) return keys.front().value;  // NaN reads as the start
    if (t >= keys.back().time) return keys.back().value;
    // Here t lies strictly between the first and last times, so there is a key on both sides.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
    const CurveKey& a = *(after - 1);
    const CurveKey& b = *after;
    const float dt = b.time - a.time, u = (t - a.time) / dt;
    const float u2 = u * u, u3 = u2 * u;
    // Tangents are value per unit of time, hence the factor dt. Keys (0, 0) and (2, 4) with
    // tangents 2 give 0.5 + 2 - 0.5 = 2 at t = 1.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * dt * a.outTangent +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear() { return {{{0, 0, 1, 1}, {1, 1, 1, 1}}}; }

bool ValueTraits<AnimationCurve>::Read(AnimationCurve& curve, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a curve: an array of [time, value] or [time, value, in, out] keys");
        return false;
    }
    std::vector<CurveKey> keys;
    std::vector<bool> given;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        bool ok = k.is_array() && (k.size() == 2 || k.size() == 4);
        for (size_t n = 0; ok && n < k.size(); ++n) ok = k[n].is_number() && std::isfinite(k[n].get<float>());
        if (!ok) {
            ctx.Error("curve key " + std::to_string(i) +
                      ": expected [time, value] or [time, value, in, out]");
            return false;
        }
        CurveKey key{k[0].get<float>(), k[1].get<float>()};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        // Equal times would make dt in Evaluate and the divisor in slope zero.
        if (!keys.empty() && !(key.time > keys.back().time)) {
            ctx.Error("curve key " + std::to_string(i) + ": times must be strictly increasing");
            return false;
        }
        keys.push_back(key);
        given.push_back(k.size() == 4);
    }
    // A second pass, since an out-tangent needs the next key. [0, 0], [1, 2], [3, 2] gives the
    // middle key 2 in and 0 out.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (given[i]) continue;
        auto slope = [&](size_t a, size_t b) {
            return (keys[b].value - keys[a].value) / (keys[b].time - keys[a].time);
        };
        keys[i].inTangent = i > 0 ? slope(i - 1, i) : 0;
        keys[i].outTangent = i + 1 < keys.size() ? slope(i, i + 1) : 0;
    }
    curve.keys = std::move(keys);
    return true;
}

void ValueTraits<AnimationCurve>::Write(const AnimationCurve& curve, Json& out, WriteContext&) {
    out = Json::array();
    for (const CurveKey& k : curve.keys)
        out.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
}

}  // namespace engine
