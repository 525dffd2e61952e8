/*
 * Adds the light to the renderer when it is enabled and removes it when disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

ENGINE_REGISTER_TYPE(Light);

void Light::OnEnable() { GetEngine().Get<Renderer>().Add(this); }
void Light::OnDisable() { GetEngine().Get<Renderer>().Remove(this); }

}  // namespace engine
