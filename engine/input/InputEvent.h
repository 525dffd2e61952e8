#pragma once
// A raw input event, as a platform source delivers it to Input::Feed. Input turns a
// frame's events into that frame's state (touch phases, key edges, axes).
// Positions are in screen pixels, origin bottom-left, y up.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

enum class InputEventType {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,
    KeyDown,
    KeyUp,
};

struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    glm::vec2 position{0.0f};  // touches, mouse moves and mouse buttons
    int64_t finger = 0;        // touches: the source's own id of the finger
    int button = 0;            // mouse buttons: 0 left, 1 right, 2 middle
    KeyCode key = KeyCode::None;
    glm::vec2 scroll{0.0f};  // wheel, in notches: y > 0 away from the user, x > 0 to the right

    static InputEvent Touch(InputEventType type, int64_t finger, glm::vec2 position) {
        return {.type = type, .position = position, .finger = finger};
    }
    static InputEvent MouseMove(glm::vec2 position) {
        return {.type = InputEventType::MouseMove, .position = position};
    }
    static InputEvent MouseButton(bool down, int button, glm::vec2 position) {
        return {.type = down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp,
                .position = position,
                .button = button};
    }
    static InputEvent Wheel(glm::vec2 scroll) {
        return {.type = InputEventType::MouseWheel, .scroll = scroll};
    }
    static InputEvent Key(bool down, KeyCode key) {
        return {.type = down ? InputEventType::KeyDown : InputEventType::KeyUp, .key = key};
    }
};

}  // namespace engine
