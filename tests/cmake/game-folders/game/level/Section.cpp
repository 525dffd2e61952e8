// Down the order: allowed.
#include "game/core/Tuning.h"
// A folder the order does not name: refused.
#include "game/screens/Menu.h"
