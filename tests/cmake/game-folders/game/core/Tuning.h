#pragma once
// Same folder: allowed.
#include "game/core/Shared.h"
// Against the order: refused.
#include "game/level/Section.h"
