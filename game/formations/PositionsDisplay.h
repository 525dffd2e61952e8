#pragma once
// PositionsDisplay: an editing aid that shows the first GetMaxCount positions of `source`
// as spheres shaded from red (first) to blue (last). Markers gives what is to be drawn, in
// world space (offsets rotated by and added to this object's transform); an unbounded
// formation shows nothing.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PositionsDef;

class PositionsDisplay final : public engine::Component {
public:
    struct Marker {
        glm::vec3 position;
        engine::Color color;
    };

    engine::Ref<PositionsDef> source;

    std::vector<Marker> Markers() const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("source", &PositionsDisplay::source);
    }
};
