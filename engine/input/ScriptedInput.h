#pragma once
// A list of timed touches in screen pixels, played by Input::Play. The touches go
// through the same per-frame phase logic as real fingers, so tests and the autoplay
// bot see exactly what a player's finger would produce.
//
// Times count from the first frame the script plays in (time 0 is that frame), in
// unscaled seconds or in frames. A key fires in the first frame at or after its time.
// Between a finger's key and a following Move the finger glides linearly, one step per
// frame; a Move to the same position holds the finger still.
//
//   ScriptedInput stroke;                 // seconds
//   stroke.Begin(0.0, {100, 200}).Move(0.5, {300, 200}).End(0.6);
//   engine.Get<Input>().Play(stroke);
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"

namespace engine {

enum class ScriptClock { UnscaledSeconds, Frames };

class ScriptedInput {
public:
    enum class KeyKind { Begin, Move, End, Cancel };
    struct Key {
        double at = 0;  // seconds or frames, per the script's clock
        KeyKind kind = KeyKind::Begin;
        int finger = 0;            // the script's own number for the finger, not Touch::fingerId
        glm::vec2 position{0.0f};  // Begin and Move only
    };

    explicit ScriptedInput(ScriptClock clock = ScriptClock::UnscaledSeconds) : clock_(clock) {}

    // Each finger's keys must come in time order, start with Begin and alternate between
    // down (Begin, Move...) and up (End or Cancel). A key that breaks this, or has a
    // negative or non-finite time or position, is logged as an error and left out.
    ScriptedInput& Begin(double at, glm::vec2 position, int finger = 0);
    ScriptedInput& Move(double at, glm::vec2 position, int finger = 0);
    ScriptedInput& End(double at, int finger = 0);
    ScriptedInput& Cancel(double at, int finger = 0);

    ScriptClock Clock() const { return clock_; }
    // In the order added (each finger's keys in time order).
    const std::vector<Key>& Keys() const { return keys_; }
    // Time of the last key (0 when empty).
    double Duration() const;

private:
    ScriptedInput& Add(Key key);

    ScriptClock clock_;
    std::vector<Key> keys_;
};

struct Time;

// One playing copy of a script, owned by Input: each frame it emits that frame's touch
// events (InputEvent::finger is the script's finger number).
class ScriptPlayback {
public:
    using Emit = std::function<void(const InputEvent&)>;
    explicit ScriptPlayback(const ScriptedInput& script);

    void Advance(const Time& time, const Emit& emit);
    // Cancels the fingers that are still down (a stopped script leaves none behind).
    void CancelDown(const Emit& emit);
    // Every key has fired.
    bool Finished() const { return cursor_ >= keys_.size(); }
    bool AnyDown() const;

private:
    struct Finger {
        int number = 0;
        bool down = false;
        glm::vec2 position{0.0f};
        size_t lastKey = 0;  // the finger's most recent key that fired
    };
    Finger& FingerState(int number);

    ScriptClock clock_;
    std::vector<ScriptedInput::Key> keys_;  // by time; a finger's keys keep their order
    std::vector<size_t> nextOfFinger_;      // index of the same finger's next key, or keys_.size()
    std::vector<Finger> fingers_;
    size_t cursor_ = 0;
    bool started_ = false;
    double startSeconds_ = 0;
    long startFrame_ = 0;
};

}  // namespace engine
