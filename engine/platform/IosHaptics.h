#pragma once
// The iOS application's haptic feedback entry points (notification, impact, selection).
// Off iOS they do nothing and IsSupported() is false.
namespace engine::IosHaptics {

void Notification(int type);  // 0 success, 1 warning, 2 error
void Impact(int style);       // 0 light, 1 medium, 2 heavy
void Selection();
bool IsSupported();

}  // namespace engine::IosHaptics
