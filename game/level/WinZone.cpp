/*
 * Registers the WinZone type, which has no fields or logic.
 */
#include "game/level/WinZone.h"

ENGINE_REGISTER_TYPE(WinZone);
