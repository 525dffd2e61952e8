#include "game/actors/StopQueue.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(StopQueue);

void StopQueue::AddStop(Predicate isStoppedQuery) { stoppers.push_back(std::move(isStoppedQuery)); }

void StopQueue::RemoveStop(const Predicate& isStoppedQuery) {
    auto it = std::find(stoppers.begin(), stoppers.end(), isStoppedQuery);
    if (it != stoppers.end()) stoppers.erase(it);
}

bool StopQueue::IsStopped() {
    // Indexed walk: a predicate may add to this queue while it is being asked.
    for (size_t i = 0; i < stoppers.size();) {
        if (!stoppers[i]) {
            stoppers.erase(stoppers.begin() + std::ptrdiff_t(i));
            continue;
        }
        Predicate p = stoppers[i];
        if (p()) return true;
        ++i;
    }
    return false;
}
