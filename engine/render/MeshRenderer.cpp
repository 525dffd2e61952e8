#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

ENGINE_REGISTER_TYPE(MeshRenderer);

void MeshRenderer::OnEnable() { GetEngine().Get<Renderer>().Add(this); }
void MeshRenderer::OnDisable() { GetEngine().Get<Renderer>().Remove(this); }

}  // namespace engine
