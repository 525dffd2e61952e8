/*
 * Keeps the renderer's list in step with the component: it is added by pointer on enable and taken
 * out on disable.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine {

ENGINE_REGISTER_TYPE(MeshRenderer);

void MeshRenderer::OnEnable() { GetEngine().Get<Renderer>().Add(this); }
void MeshRenderer::OnDisable() { GetEngine().Get<Renderer>().Remove(this); }

// Only the rank found now is stored, not the name.
bool MeshRenderer::SetSortingLayer(std::string_view name) {
    std::optional<int> rank = GetEngine().Get<Renderer>().GetSortingLayers().RankOf(name);
    if (!rank) return false;
    sortingLayerRank_ = *rank;
    return true;
}

}  // namespace engine
