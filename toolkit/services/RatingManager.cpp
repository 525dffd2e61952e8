/*
 * Finds the running platform's entry in conf and hands its address to the platform. TryOpenRating
 * is the static way in and drops the result.
 */
#include "toolkit/services/RatingManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_TYPE(Tessel::RatingConf);
ENGINE_REGISTER_TYPE(Tessel::RatingManager);

namespace Tessel {

bool RatingManager::OpenRating() {
    // A null conf and a conf without this platform end alike, in the error and false.
    const RatingPlatformConf* entry = conf ? conf->Find(engine::Platform::GetRuntimePlatform()) : nullptr;
    if (!entry) {
        engine::Log::Error("OpenRating called but no conf defined for current platform.");
        return false;
    }
    engine::Platform::OpenURL(entry->ratingUrl);
    return true;
}

void RatingManager::TryOpenRating() {
    RatingManager* manager = Instance();
    if (!manager) {
        ENGINE_FAIL("TryOpenRating but there is not RatingManager instance in the scene.");
        return;
    }
    manager->OpenRating();
}

}  // namespace Tessel
