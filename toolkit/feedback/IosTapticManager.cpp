/*
 * Turns each feedback request into one native call; enum values are passed on as plain integers,
 * so their numbering must match what the native side expects.
 */
#include "toolkit/feedback/IosTapticManager.h"

#include "engine/platform/IosHaptics.h"

namespace Tessel::Vibration {

void IosTapticManager::Notification(NotificationFeedback feedback) {
    engine::IosHaptics::Notification(static_cast<int>(feedback));
}
void IosTapticManager::Impact(ImpactFeedback feedback) {
    engine::IosHaptics::Impact(static_cast<int>(feedback));
}
void IosTapticManager::Selection() { engine::IosHaptics::Selection(); }
bool IosTapticManager::IsSupport() { return engine::IosHaptics::IsSupported(); }

}  // namespace Tessel::Vibration
