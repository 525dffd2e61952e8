/*
 * Checks the layer list once it is loaded, and turns a layer's name into a signed rank around the
 * default layer.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/reflect/ReadContext.h"

namespace engine {

ENGINE_REGISTER_TYPE(SortingLayers);

void SortingLayers::OnLoaded(ReadContext& ctx) {
    for (size_t i = 0; i < layers.size(); ++i) {
        const std::string field = "layers[" + std::to_string(i) + "]";
        if (layers[i].empty()) ctx.Error(field + " is empty");
        // Only the entries before this one are searched, so of two equal names the second is
        // reported.
        if (std::find(layers.begin(), layers.begin() + long(i), layers[i]) != layers.begin() + long(i))
            ctx.Error(field + ": '" + layers[i] + "' is listed twice");
    }
    if (std::find(layers.begin(), layers.end(), kDefault) == layers.end())
        ctx.Error(std::string("layers: \"") + kDefault + "\" is not listed");
}

std::optional<int> SortingLayers::RankOf(std::string_view name) const {
    auto at = [&](std::string_view n) { return std::find(layers.begin(), layers.end(), n) - layers.begin(); };
    const long found = at(name);
    if (found == long(layers.size())) {
        if (name == kDefault) return 0;  // an empty list: everything on "Default"
        return std::nullopt;
    }
    const long base = at(kDefault);
    // For Back, Default, Front the ranks are -1, 0 and 1. When the default layer is not listed,
    // ranks count from the first entry instead, giving 0, 1 and so on.
    return int(found - (base == long(layers.size()) ? 0 : base));
}

}  // namespace engine
