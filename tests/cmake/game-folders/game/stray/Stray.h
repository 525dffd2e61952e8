#pragma once
// In a folder the order does not name: refused.
#include "game/core/Shared.h"
