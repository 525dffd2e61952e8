#include "game/actors/PathFinder.h"

PathPoints& ReuseOrMakePath(PathList& list) {
    if (!list || list.use_count() > 1) list = std::make_shared<PathPoints>();
    return *list;
}
