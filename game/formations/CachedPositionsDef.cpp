/*
 * Answers lookups from a stored list and, past its end, first pulls the gap from the source in
 * index order; a reset merely cuts the tail, and the next lookup refills it.
 */
#include "game/formations/CachedPositionsDef.h"

#include <string>

#include "engine/core/Log.h"

ENGINE_REGISTER_TYPE(CachedPositionsDef);

glm::vec3 CachedPositionsDef::GetLocalPositionIndex(int index) {
    if (index < 0) {
        engine::Log::Error("CachedPositionsDef on '" + name() + "': negative index " + std::to_string(index));
        return glm::vec3(0.0f);
    }
    if (index >= int(positions.size())) {
        PositionsDef* source = sourcePositions.Get();
        // A cache that is its own source would recurse without end.
        if (!source || source == this) {
            engine::Log::Error("CachedPositionsDef on '" + name() + "': index " + std::to_string(index) +
                               " is not cached and there is no source to fill it from");
            return glm::vec3(0.0f);
        }
        positions.reserve(size_t(index) + 1);
        // Starts at the first missing index: with 3 stored, index 5 asks the source for 3, 4 and
        // 5, and stored entries keep their values.
        for (int j = int(positions.size()); j <= index; ++j)
            positions.push_back(source->GetLocalPositionIndex(j));
    }
    return positions[size_t(index)];
}

void CachedPositionsDef::ResetCache(int startIndex) {
    if (startIndex < 0) startIndex = 0;
    // Only ever shrinks; growing here would store zero vectors that later pass for cached
    // positions.
    if (startIndex <= int(positions.size())) positions.resize(size_t(startIndex));
}
