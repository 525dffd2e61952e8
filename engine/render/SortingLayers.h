#pragma once
// The sorting layers, named in draw order (data asset, assets/defs/sorting_layers.json).
// Of the things drawn in order (transparent ones), those of an earlier layer go first,
// under those of a later one; within a layer by their sorting order, then back to front.
// "Default", the layer every mesh renderer starts on, must be listed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class SortingLayers final : public Asset {
public:
    static constexpr const char* kPath = "defs/sorting_layers.json";
    static constexpr const char* kDefault = "Default";

    std::vector<std::string> layers;

    template <class R>
    static void Reflect(R& r) {
        r.Field("layers", &SortingLayers::layers);
    }

    void OnLoaded(ReadContext& ctx) override;
    // The layer's place counted from "Default" (earlier layers negative); nullopt when it is
    // not listed.
    std::optional<int> RankOf(std::string_view name) const;
};

}  // namespace engine
