#pragma once
// Small UI helpers for game code. For now the UI hit test answers from a registry of
// screen rectangles that buttons and input blockers register while they are shown;
// the UI layer's own ray cast takes its place later behind the same calls.
// Rectangles are in screen pixels (origin bottom-left, y up) and belong to the engine they
// are registered with: a new Engine starts with none. Main thread only.
#include <glm/vec2.hpp>

namespace engine {
class Engine;
}

namespace Tessel::UI {

enum class UIHitKind { Button, InputBlocker };

// Covers min <= p < max on both axes.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

class UIUtils {
public:
    // True if the screen point `inputPos` (pixels) lies over a button or an input
    // blocker of `engine`, whichever is in front; false with nothing there.
    static bool IsInputBlocked(const engine::Engine& engine, glm::vec2 inputPos);

    // Registers a rectangle and returns its id (> 0) for RemoveHitArea. A rectangle with
    // a non-finite corner logs an error and returns 0. Corners given the wrong way round
    // are swapped.
    static int AddHitArea(engine::Engine& engine, ScreenRect rect, UIHitKind kind);
    // False (with a warning) for an id that is not registered.
    static bool RemoveHitArea(engine::Engine& engine, int id);
};

}  // namespace Tessel::UI
