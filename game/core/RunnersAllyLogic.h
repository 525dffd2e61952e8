#pragma once
// The runners' logic lives with the runners.
#include "game/actors/RunnersAllyLogic.h"
