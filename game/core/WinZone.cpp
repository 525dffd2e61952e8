/*
 * Registers the marker component with the engine; it has no behaviour of its own.
 */
#include "game/core/WinZone.h"

ENGINE_REGISTER_TYPE(WinZone);
