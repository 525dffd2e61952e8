#pragma once
// Base of data assets (tuning, definitions, locales): plain reflected objects loaded
// once from JSON by Assets and shared read-only. Fields that point at an asset are plain
// pointers `const T*`; the Assets store owns every loaded asset for the engine's life.
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    std::string assetPath;  // path under assets/ it was loaded from; empty if made in code
};

}  // namespace engine
