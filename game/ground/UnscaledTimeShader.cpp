/*
 * Start resolves the property id once, and Update then writes the clock through it, narrowed from
 * its stored type to float.
 */
#include "game/ground/UnscaledTimeShader.h"

#include "engine/core/Time.h"
#include "engine/render/ShaderGlobals.h"

ENGINE_REGISTER_TYPE(UnscaledTimeShader);

void UnscaledTimeShader::Start() { propertyId = engine::Shader::PropertyToID("_UnscaledTime"); }

void UnscaledTimeShader::Update() {
    GetEngine().Get<engine::ShaderGlobals>().SetFloat(propertyId, static_cast<float>(Time().unscaledTime));
}
