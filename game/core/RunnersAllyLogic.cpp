/*
 * Registers the runners' logic, whose class the included header forwards.
 */
#include "game/core/RunnersAllyLogic.h"

ENGINE_REGISTER_TYPE(RunnersAllyLogic);
