/*
 * Registers the marker's type with the engine and does nothing else.
 */
#include "game/actors/SampleTarget.h"

ENGINE_REGISTER_TYPE(SampleTarget);
