/*
 * Registers the asset type holding the levels and their sections.
 */
#include "game/core/ProgressionDef.h"

ENGINE_REGISTER_TYPE(ProgressionDef);
