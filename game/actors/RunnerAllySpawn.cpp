/*
 * Registers the spawn marker's type with the engine; it runs no logic.
 */
#include "game/actors/RunnerAllySpawn.h"

ENGINE_REGISTER_TYPE(RunnerAllySpawn);
