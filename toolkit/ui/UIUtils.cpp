#include "toolkit/ui/UIUtils.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Tessel::UI {
namespace {

// Per Engine, so that every test and every run starts with an empty registry.
class HitAreas final : public engine::Subsystem {
public:
    using Subsystem::Subsystem;
    struct Area {
        int id;
        ScreenRect rect;
        UIHitKind kind;
    };
    std::vector<Area> areas;
    int nextId = 0;
};

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

bool UIUtils::IsInputBlocked(const engine::Engine& engine, glm::vec2 inputPos) {
    const HitAreas* registry = engine.TryGet<HitAreas>();
    if (!registry) return false;
    // Every registered kind blocks, and every hit counts, not only the front-most one.
    return std::any_of(registry->areas.begin(), registry->areas.end(),
                       [inputPos](const HitAreas::Area& a) { return a.rect.Contains(inputPos); });
}

int UIUtils::AddHitArea(engine::Engine& engine, ScreenRect rect, UIHitKind kind) {
    if (!Finite(rect.min) || !Finite(rect.max)) {
        engine::Log::Error(
            "UIUtils.AddHitArea: the rectangle has a non-finite corner; the area is not registered");
        return 0;
    }
    HitAreas& registry = engine.Get<HitAreas>();
    ScreenRect r{glm::min(rect.min, rect.max), glm::max(rect.min, rect.max)};
    registry.areas.push_back({++registry.nextId, r, kind});
    return registry.nextId;
}

bool UIUtils::RemoveHitArea(engine::Engine& engine, int id) {
    HitAreas* registry = engine.TryGet<HitAreas>();
    if (registry && std::erase_if(registry->areas, [id](const HitAreas::Area& a) { return a.id == id; }) > 0)
        return true;
    engine::Log::Warning("UIUtils.RemoveHitArea: no hit area with id " + std::to_string(id));
    return false;
}

}  // namespace Tessel::UI
