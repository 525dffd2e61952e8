#pragma once
// One finger on the screen during one frame, as Input reports it. Positions are in
// screen pixels with the origin at the bottom-left corner and y up.
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase {
    Began,       // the finger touched the screen in this frame
    Moved,       // it moved since the previous frame
    Stationary,  // it is held still
    Ended,       // it left the screen in this frame (its last frame in the list)
    Canceled,    // the system or a script abandoned it (its last frame in the list)
};

struct Touch {
    // Small number that stays the same for the touch's whole life; the lowest free
    // number goes to a new touch, so ids are reused once a touch has gone.
    int fingerId = -1;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the previous frame; zero in the Began frame
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
