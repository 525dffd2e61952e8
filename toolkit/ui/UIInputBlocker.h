#pragma once
// Marks a UI element as covering game input: a touch over it does not reach the game
// (UIUtils::IsInputBlocked), whatever lies in front of it.
#include "engine/core/Component.h"

namespace Tessel::UI {

class UIInputBlocker final : public engine::Component {};

}  // namespace Tessel::UI
