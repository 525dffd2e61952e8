/*
 * Registers the change flag's component type; its behaviour is inline in the class.
 */
#include "game/ground/IsDirtyChecker.h"

ENGINE_REGISTER_TYPE(IsDirtyChecker);
