/*
 * Registers the label type with the engine; the class only holds text.
 */
#include "game/gates/IslandLabel.h"

ENGINE_REGISTER_TYPE(IslandLabel);
