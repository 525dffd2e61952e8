#pragma once
// IosTapticManager: the iOS taptic engine's notification, impact and selection feedback,
// forwarded to the application's native entry points (engine::IosHaptics). Elsewhere the
// calls do nothing and IsSupport() is false.
#include <cstdint>

namespace Tessel::Vibration {

enum class NotificationFeedback : int32_t { Success = 0, Warning = 1, Error = 2 };
enum class ImpactFeedback : int32_t { Light = 0, Medium = 1, Heavy = 2 };

class IosTapticManager {
public:
    static void Notification(NotificationFeedback feedback);
    static void Impact(ImpactFeedback feedback);
    static void Selection();
    static bool IsSupport();
};

}  // namespace Tessel::Vibration
