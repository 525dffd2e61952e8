/*
 * Converts paint alphas between bytes, fractions and JSON. Write sends the fractions through
 * Alphas and stores base64 text; Read accepts that text, by way of FromAlphas, or a plain array of
 * fractions.
 */
#include "game/ground/MeshDataColor.h"

#include <cmath>
#include <string>

#include "engine/reflect/ReadContext.h"
#include "game/ground/Base64.h"

MeshDataColor MeshDataColor::FromAlphas(const std::vector<uint8_t>& alphas) {
    MeshDataColor data;
    data.colors.resize(alphas.size());
    for (size_t i = 0; i < alphas.size(); ++i) data.colors[i] = static_cast<float>(alphas[i]) / 255.0f;
    return data;
}

std::vector<uint8_t> MeshDataColor::Alphas() const {
    std::vector<uint8_t> alphas(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        // Negative values and NaN become 0 and anything above 1 becomes 1, so the cast stays
        // within a byte. The product is truncated: 0.5 gives 127, which reads back as about 0.498.
        const float f = colors[i] >= 0.0f ? std::fmin(colors[i], 1.0f) : 0.0f;
        alphas[i] = static_cast<uint8_t>(static_cast<int>(f * 255.0f));  // the alpha the tile takes
    }
    return alphas;
}

namespace engine {

bool ValueTraits<MeshDataColor>::Read(MeshDataColor& v, const Json& j, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("colors")) {
        ctx.Error("expected {\"colors\": <base64 alphas or an array of fractions>}");
        return false;
    }
    const Json& colors = j["colors"];
    FieldScope scope(ctx, "colors");
    if (colors.is_string()) {
        auto bytes = Base64::Decode(colors.get<std::string>());
        if (!bytes) {
            ctx.Error("not valid base64");
            return false;
        }
        v = MeshDataColor::FromAlphas(*bytes);
        return true;
    }
    if (!colors.is_array()) {
        ctx.Error(std::string("expected base64 text or an array of fractions, found ") +
                  detail::JsonKind(colors));
        return false;
    }
    // Filled in place: when a bad entry makes this return false, v already has the new size and
    // the entries before it. The base64 branch changes v only on success.
    v.colors.resize(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        // NAN sends a non-number into the same range test, which is written as a negation so that
        // NaN fails it.
        const float f = colors[i].is_number() ? colors[i].get<float>() : NAN;
        if (!(f >= 0.0f && f <= 1.0f)) {
            ctx.Error("entry " + std::to_string(i) + " is not a fraction between 0 and 1");
            return false;
        }
        v.colors[i] = f;
    }
    return true;
}

void ValueTraits<MeshDataColor>::Write(const MeshDataColor& v, Json& out, WriteContext&) {
    out = Json::object();
    out["colors"] = Base64::Encode(v.Alphas());
}

}  // namespace engine
