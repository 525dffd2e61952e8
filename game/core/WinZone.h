#pragma once
// WinZone: marks the win-zone template placed at the last point of a section's path.
// Reaching the goal is decided by the runners' logic, not by this component.
#include "engine/core/Component.h"

class WinZone final : public engine::Component {};
