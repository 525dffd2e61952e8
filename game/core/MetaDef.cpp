/*
 * Registers the meta tuning asset type with the engine's reflection.
 */
#include "game/core/MetaDef.h"

#include "engine/reflect/TypeInfo.h"

ENGINE_REGISTER_TYPE(MetaDef);
