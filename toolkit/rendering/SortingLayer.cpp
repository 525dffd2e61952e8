/*
 * On Awake, pushes the two authored fields onto the mesh renderer of the same object. Apply reads
 * the fields afresh each time, so a later change to them shows only after another call.
 */
#include "toolkit/rendering/SortingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayers.h"

namespace Tessel {

ENGINE_REGISTER_TYPE(SortingLayer);

void SortingLayer::Awake() { Apply(); }

void SortingLayer::Apply() {
    // Prepending each parent in turn gives the path from the root: C under B under A becomes
    // "A/B/C".
    std::string where = gameObject()->name;
    for (const engine::Transform* t = transform()->parent(); t; t = t->parent())
        where = t->gameObject()->name + "/" + where;
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::Error("SortingLayer on '" + where + "': no MeshRenderer on its object");
        return;
    }
    // A refused name falls back to the default layer without returning, so SortingOrder below
    // still takes effect.
    if (!renderer->SetSortingLayer(SortingLayerName)) {
        engine::Log::Error("SortingLayer on '" + where + "': SortingLayerName: '" + SortingLayerName +
                           "' is not a sorting layer of " + engine::SortingLayers::kPath + "; using \"" +
                           engine::SortingLayers::kDefault + "\"");
        renderer->SetSortingLayer(engine::SortingLayers::kDefault);
    }
    renderer->sortingOrder = SortingOrder;
}

}  // namespace Tessel
