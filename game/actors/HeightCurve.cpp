/*
 * Evaluates a piecewise linear curve and converts it from and to JSON. Read rejects unordered
 * times because Evaluate depends on the order, both for its binary search and for a divisor that
 * is never zero.
 */
#include "game/actors/HeightCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

float HeightCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (!(t > keys.front().x)) return keys.front().y;  // NaN reads as the start
    // Past this check t lies strictly between the first and last times, so the search result has a
    // key on either side.
    if (t >= keys.back().x) return keys.back().y;
    auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const glm::vec2& k) { return x < k.x; });
    const glm::vec2 a = *(after - 1), b = *after;
    // With keys (0, 0) and (2, 4), t = 0.5 gives 0 + 4 * 0.5 / 2 = 1.
    return a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x);
}

namespace engine {

bool ValueTraits<HeightCurve>::Read(HeightCurve& curve, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.Error("expected a curve: an array of [time, value] keys");
        return false;
    }
    // Filled separately, so an error leaves the caller's curve untouched.
    std::vector<glm::vec2> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
            ctx.Error("curve key " + std::to_string(i) + ": expected [time, value]");
            return false;
        }
        const glm::vec2 key(k[0].get<float>(), k[1].get<float>());
        if (!std::isfinite(key.x) || !std::isfinite(key.y) || (!keys.empty() && !(key.x > keys.back().x))) {
            ctx.Error("curve key " + std::to_string(i) + ": times must be finite and strictly increasing");
            return false;
        }
        keys.push_back(key);
    }
    curve.keys = std::move(keys);
    return true;
}

void ValueTraits<HeightCurve>::Write(const HeightCurve& curve, Json& out, WriteContext&) {
    out = Json::array();
    for (const glm::vec2& k : curve.keys) out.push_back(Json::array({k.x, k.y}));
}

}  // namespace engine
