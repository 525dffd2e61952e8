/*
 * Registers the mesh-holding component's type; its behaviour is all in the header.
 */
#include "engine/render/MeshFilter.h"

namespace engine {
ENGINE_REGISTER_TYPE(MeshFilter);
}  // namespace engine
