#pragma once
// MeshDataColor: the stored paint of one tile: for each vertex, in the tile mesh's vertex
// order, its paint fraction alpha / 255 in [0, 1].
//
// Stored compactly, one byte a vertex: {"colors": "<base64 of the alpha bytes>"}. A plain
// array of fractions ({"colors": [0, 0.5, 1]}) is read as well. Loading gives each vertex
// exactly the alpha it was stored with: (int)((b / 255) × 255) = b for every byte b.
#include <cstdint>
#include <vector>

#include "engine/reflect/TypeInfo.h"

struct MeshDataColor {
    std::vector<float> colors;

    // The fractions of the given alphas, and the alphas of the stored fractions.
    static MeshDataColor FromAlphas(const std::vector<uint8_t>& alphas);
    std::vector<uint8_t> Alphas() const;
};

namespace engine {
template <>
struct ValueTraits<MeshDataColor> {
    static bool Read(MeshDataColor& v, const Json& j, ReadContext& ctx);
    static void Write(const MeshDataColor& v, Json& out, WriteContext& ctx);
    static void Copy(const MeshDataColor& from, MeshDataColor& to, CopyContext&) { to = from; }
};
}  // namespace engine
