/*
 * Keeps one process-wide flag that makes initialisation run once and write a single log line;
 * resetting the flag lets it run again.
 */
#include "toolkit/services/SocialPlatform.h"

#include "engine/core/Log.h"

namespace Tessel {

namespace {
bool initialized = false;
}

void SocialPlatform::Initialize() {
    if (initialized) return;
    initialized = true;
    engine::Log::Info("SocialPlatform: initialised (no social backend in this build)");
}

bool SocialPlatform::IsInitialized() { return initialized; }

void SocialPlatform::ResetForTests() { initialized = false; }

}  // namespace Tessel
