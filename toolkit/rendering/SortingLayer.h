#pragma once
// SortingLayer: puts its object's mesh renderer on an authored sorting layer and order,
// when it is created, so that a transparent thing draws above or below the others
// whatever their distance to the camera (see engine/render/SortingLayers.h). A layer that
// is not listed is logged, naming the object and field, and "Default" is used.
#include <string>

#include "engine/core/Component.h"

namespace Tessel {

class SortingLayer final : public engine::Component {
public:
    std::string SortingLayerName = "Default";
    int SortingOrder = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("SortingLayerName", &SortingLayer::SortingLayerName);
        r.Field("SortingOrder", &SortingLayer::SortingOrder);
    }

    void Awake() override;
    // Sets the mesh renderer's layer and order from the two fields.
    void Apply();
};

}  // namespace Tessel
