/*
 * Turns a bounded formation into coloured world-space markers by asking it for each index below
 * its count.
 */
#include "game/formations/PositionsDisplay.h"

#include "engine/core/Transform.h"
#include "game/formations/PositionsDef.h"

ENGINE_REGISTER_TYPE(PositionsDisplay);

std::vector<PositionsDisplay::Marker> PositionsDisplay::Markers() const {
    std::vector<Marker> markers;
    PositionsDef* def = source.Get();
    if (!def) return markers;
    const int count = def->GetMaxCount();
    // Also catches the -1 of an unbounded formation, which must not reach reserve as a size.
    if (count <= 0) return markers;
    const engine::Transform* t = transform();
    const glm::vec3 origin = t->position();
    const glm::quat rotation = t->rotation();
    markers.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Three positions get 0, 0.5 and 1; a lone one gets 0, as count - 1 would divide by zero.
        const float f = count > 1 ? float(i) / float(count - 1) : 0.0f;
        markers.push_back({origin + rotation * def->GetLocalPositionIndex(i), engine::Color{1 - f, 0, f, 1}});
    }
    return markers;
}
