/*
 * Registers the paintable ground's tuning asset type with the engine.
 */
#include "game/core/PaintableDef.h"

#include "engine/reflect/TypeInfo.h"

ENGINE_REGISTER_TYPE(PaintableDef);
