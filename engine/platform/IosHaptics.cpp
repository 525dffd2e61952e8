#include "engine/platform/IosHaptics.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

// On iOS the application's native code defines these entry points; every other platform
// has no taptic engine.
#if !(defined(__APPLE__) && TARGET_OS_IPHONE)
namespace engine::IosHaptics {

void Notification(int) {}
void Impact(int) {}
void Selection() {}
bool IsSupported() { return false; }

}  // namespace engine::IosHaptics
#endif
