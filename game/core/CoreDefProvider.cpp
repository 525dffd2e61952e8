/*
 * Registers the component that carries the tuning asset with the engine.
 */
#include "game/core/CoreDefProvider.h"

ENGINE_REGISTER_TYPE(CoreDefProvider);
