/*
 * Turns a list of timed finger keys into touch events, frame by frame. The builder calls all pass
 * through Add, which drops a key that doesn't fit its finger's state, so playback can rely on
 * well-formed down and up sequences. ScriptPlayback sorts its own copy of the keys by time and
 * links each one to its finger's next. Advance fires the keys that are due through one shared
 * cursor, then moves the fingers that are between keys; CancelDown ends playback early.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

const char* KindName(ScriptedInput::KeyKind kind) {
    switch (kind) {
        case ScriptedInput::KeyKind::Begin:
            return "Begin";
        case ScriptedInput::KeyKind::Move:
            return "Move";
        case ScriptedInput::KeyKind::End:
            return "End";
        case ScriptedInput::KeyKind::Cancel:
            return "Cancel";
    }
    return "?";
}

}  // namespace

ScriptedInput& ScriptedInput::Begin(double at, glm::vec2 position, int finger) {
    return Add({at, KeyKind::Begin, finger, position});
}
ScriptedInput& ScriptedInput::Move(double at, glm::vec2 position, int finger) {
    return Add({at, KeyKind::Move, finger, position});
}
ScriptedInput& ScriptedInput::End(double at, int finger) { return Add({at, KeyKind::End, finger, {}}); }
ScriptedInput& ScriptedInput::Cancel(double at, int finger) { return Add({at, KeyKind::Cancel, finger, {}}); }

// The largest time is searched for because different fingers' keys may be added out of time order:
// finger 0 ending at 2.0 can precede finger 1 beginning at 0.5.
double ScriptedInput::Duration() const {
    double last = 0;
    for (const Key& k : keys_) last = std::max(last, k.at);
    return last;
}

ScriptedInput& ScriptedInput::Add(Key key) {
    // The finger's last key decides whether it is down and what time it has reached.
    const Key* previous = nullptr;
    for (const Key& k : keys_)
        if (k.finger == key.finger) previous = &k;
    bool down = previous && (previous->kind == KeyKind::Begin || previous->kind == KeyKind::Move);

    const char* problem = nullptr;
    // NaN compares false with 0, so finiteness needs its own test. Equal times pass the order test
    // below, so a finger may begin and end at the same time.
    if (!std::isfinite(key.at) || key.at < 0)
        problem = "the time must be a finite number >= 0";
    else if (!std::isfinite(key.position.x) || !std::isfinite(key.position.y))
        problem = "the position must be finite";
    else if (previous && key.at < previous->at)
        problem = "it comes before the finger's previous key";
    else if (key.kind == KeyKind::Begin && down)
        problem = "the finger is already down";
    else if (key.kind != KeyKind::Begin && !down)
        problem = "the finger is not down";
    if (problem) {
        Log::Error("ScriptedInput: key " + std::string(KindName(key.kind)) + " at " + std::to_string(key.at) +
                   " for finger " + std::to_string(key.finger) + " left out: " + problem);
        return *this;
    }
    keys_.push_back(key);
    return *this;
}

ScriptPlayback::ScriptPlayback(const ScriptedInput& script) : clock_(script.Clock()), keys_(script.Keys()) {
    // The sort has to be stable: a finger's Begin and End both at 1.0 could otherwise swap, and
    // the End would fire first.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const ScriptedInput::Key& a, const ScriptedInput::Key& b) { return a.at < b.at; });
    // keys_.size() marks a finger's last key. For Begin of finger 0, Begin of finger 1, End of
    // finger 0, the links become 2, 3, 3.
    nextOfFinger_.assign(keys_.size(), keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i)
        for (size_t j = i + 1; j < keys_.size(); ++j)
            if (keys_[j].finger == keys_[i].finger) {
                nextOfFinger_[i] = j;
                break;
            }
}

ScriptPlayback::Finger& ScriptPlayback::FingerState(int number) {
    for (Finger& f : fingers_)
        if (f.number == number) return f;
    fingers_.push_back({number});
    return fingers_.back();
}

// A script whose last key is a Move finishes with its finger still down, so this is a separate
// question from Finished.
bool ScriptPlayback::AnyDown() const {
    return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.down; });
}

void ScriptPlayback::Advance(const Time& time, const Emit& emit) {
    // The clock starts in the first frame played, so that a Begin at 0 fires in that
    // frame at its own position rather than already part-way along a glide.
    if (!started_) {
        started_ = true;
        startSeconds_ = time.unscaledTime;
        startFrame_ = time.frameCount;
    }
    double now = clock_ == ScriptClock::Frames ? double(time.frameCount - startFrame_)
                                               : time.unscaledTime - startSeconds_;
    // Seconds accumulate in floating point: a key due "now" must not slip a frame.
    const double epsilon = 1e-9;

    // A long frame may pass several keys; they all fire here in time order, so a short tap still
    // gives both its down and its up.
    for (; cursor_ < keys_.size() && keys_[cursor_].at <= now + epsilon; ++cursor_) {
        const ScriptedInput::Key& key = keys_[cursor_];
        Finger& f = FingerState(key.finger);
        f.lastKey = cursor_;
        switch (key.kind) {
            case ScriptedInput::KeyKind::Begin:
                f.down = true;
                f.position = key.position;
                emit(InputEvent::Touch(InputEventType::TouchDown, key.finger, f.position));
                break;
            case ScriptedInput::KeyKind::Move:
                f.position = key.position;
                emit(InputEvent::Touch(InputEventType::TouchMove, key.finger, f.position));
                break;
            case ScriptedInput::KeyKind::End:
            case ScriptedInput::KeyKind::Cancel:
                f.down = false;
                emit(InputEvent::Touch(key.kind == ScriptedInput::KeyKind::End ? InputEventType::TouchUp
                                                                               : InputEventType::TouchCancel,
                                       key.finger, f.position));
                break;
        }
    }

    // Fingers on their way to a later Move glide from their last key towards it.
    for (Finger& f : fingers_) {
        if (!f.down) continue;
        size_t next = nextOfFinger_[f.lastKey];
        // A finger whose next key is not a Move, or that has no further key, stays where it is.
        // The bounds test comes first because next may be keys_.size().
        if (next >= keys_.size() || keys_[next].kind != ScriptedInput::KeyKind::Move) continue;
        const ScriptedInput::Key& from = keys_[f.lastKey];
        const ScriptedInput::Key& to = keys_[next];
        double span = to.at - from.at;
        // Going from x 100 at 0.0 to x 300 at 0.5, now = 0.25 gives t = 0.5 and x = 200. The lower
        // clamp matters because a key may fire up to epsilon early, leaving now just below
        // from.at.
        float t = span > 0 ? float(std::clamp((now - from.at) / span, 0.0, 1.0)) : 1.0f;
        glm::vec2 p = from.position + (to.position - from.position) * t;
        if (p != f.position) {
            f.position = p;
            emit(InputEvent::Touch(InputEventType::TouchMove, f.number, p));
        }
    }
}

void ScriptPlayback::CancelDown(const Emit& emit) {
    for (Finger& f : fingers_)
        if (f.down) {
            f.down = false;
            emit(InputEvent::Touch(InputEventType::TouchCancel, f.number, f.position));
        }
    // Moving the cursor to the end makes Finished true and keeps a later Advance from firing the
    // remaining keys.
    cursor_ = keys_.size();
}

}  // namespace engine
