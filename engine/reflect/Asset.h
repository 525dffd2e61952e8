#pragma once
// Base of data assets (tuning, definitions, locales): plain reflected objects loaded
// once from JSON by Assets and shared read-only. Fields that point at an asset are plain
// pointers `const T*`; the Assets store owns every loaded asset for the engine's life.
#include <string>

namespace engine {

struct ReadContext;

class Asset {
public:
    virtual ~Asset() = default;
    // Called once its fields are read, before anyone sees it: a type that finishes loading
    // from other files or checks its fields together does it here, reporting bad data
    // through ctx.Error (the load then fails).
    virtual void OnLoaded(ReadContext& ctx) {}
    std::string assetPath;  // path under assets/ it was loaded from; empty if made in code
};

}  // namespace engine
