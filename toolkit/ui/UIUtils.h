#pragma once
// Small UI helpers for game code, over the engine's UI (engine/ui). Screen points are in
// pixels, origin bottom-left, y up. Main thread only.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Engine;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tessel::UI {

class UIUtils {
public:
    // True if any UI element of `engine` under `inputPos` carries a button or a UIInputBlocker, in
    // front or behind others: every hit of the UI ray cast counts, not only the front-most.
    // False over nothing, over plain images only, or without a UI.
    static bool IsInputBlocked(engine::Engine& engine, glm::vec2 inputPos);

    // Moves the element's pivot over its engine's main camera's view of a world point; a point at
    // or behind the camera (or no main camera, or an element outside a canvas) changes
    // nothing. Assumes the element's parents are neither rotated nor scaled.
    static void AlignToWorldPosition(glm::vec3 targetWorldPosition, engine::RectTransform* uiObjectToAlign);
    static void AlignToWorldObject(const engine::Transform* worldObject,
                                   engine::RectTransform* uiObjectToAlign);
};

}  // namespace Tessel::UI
