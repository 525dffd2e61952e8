#pragma once
// InputController: turns the first touch into down, move and up events for the core
// game's current inputs listener, and a touch the system cancels into its cancel. A touch that begins over a
// button or input blocker, or while nobody listens, is ignored for its whole life; a touch whose listener
// changes (the level or the section ended under the finger) sends nothing more — the new listener never sees
// moves without their down. Runs before every other per-frame component, so that what the listener changes
// (the ground's change flag) is seen by their Update in the same frame.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/CoreController.h"

class InputController final : public engine::Component {
public:
    static constexpr int kExecutionOrder = -1000;

    engine::Ref<CoreController> core;
    bool downValid = false;  // a listener took a down and its up has not been seen yet

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("core", &InputController::core);
        r.Field("downValid", &InputController::downValid);
    }

private:
    // All five look at touch 0 only; with no touch the position is (0, 0) and the
    // phase tests are false.
    glm::vec2 GetTouchPos() const;
    bool TouchDown() const;
    bool TouchHold() const;
    bool TouchUp() const;
    bool TouchCanceled() const;
    IInputsListener* Listener() const;

    // Who took the down; compared only, never called once it has stopped being current.
    const IInputsListener* downListener_ = nullptr;
};
