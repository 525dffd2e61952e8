#pragma once
// IInputsListener: what receives the first touch while a game state listens for input
// (the player during play). Screen positions are (pixel x, pixel y, 0).
#include <glm/glm.hpp>

class IInputsListener {
public:
    virtual ~IInputsListener() = default;
    virtual void InputDown(glm::vec3 screenPosition) = 0;
    // Sent every frame while the touch lasts, moving or not.
    virtual void InputMove(glm::vec3 screenPosition) = 0;
    virtual void InputUp() = 0;
    virtual void InputCancel() = 0;
};
