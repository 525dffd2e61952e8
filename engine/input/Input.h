#pragma once
// The frame's input state: touches, pointer, mouse buttons and wheel, keys and the
// named axes. A subsystem: read it through engine.Get<Input>().
//
// Each frame, before anything else reads it, Input gathers the raw events that arrived
// since the previous frame (SDL's queue when SDL's video subsystem is up, the playing
// scripts, and anything passed to Feed) and turns them into this frame's state.
// Down and up edges last exactly one frame. Screen positions are in pixels, origin
// bottom-left, y up (the renderer's convention).
//
// On desktop the left mouse button stands in for a touch: Began on press, Moved while
// held and moved, Stationary while held still, Ended on release. A press and release
// within one frame still show Began in that frame and Ended in the next, so no tap is
// lost. Main thread only.
#include <bitset>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"

namespace engine {

class Input final : public Subsystem {
public:
    explicit Input(Engine& engine);
    ~Input() override;

    // Touches of this frame in the order they began; a touch that ended or was
    // cancelled stays for the frame of its last phase.
    int touchCount() const { return int(pointers_.size()); }
    // A bad index logs an error and returns a cancelled touch (fingerId -1).
    const Touch& GetTouch(int index) const;

    // Where the pointer is: the mouse, or the first touch while there is one.
    glm::vec2 mousePosition() const { return pointerPosition_; }
    // Buttons 0 (left), 1 (right), 2 (middle); any other number reads false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // This frame's wheel motion in notches: y > 0 away from the user.
    glm::vec2 mouseScrollDelta() const { return scrollDelta_; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    // "Horizontal" (Left/A −1, Right/D +1) and "Vertical" (Down/S −1, Up/W +1), in −1..1;
    // opposite keys held together cancel out. An unknown name logs a warning (once per
    // name) and reads 0.
    float GetAxis(std::string_view name) const;

    // Text typed this frame (UTF-8), while text input is on; empty otherwise.
    const std::string& inputString() const { return inputString_; }
    // Text input: on, the platform delivers typed text (and a phone raises its on-screen
    // keyboard); off by default.
    void StartTextInput();
    void StopTextInput();
    bool textInputActive() const { return textInputActive_; }
    // Queues typed text for the next input phase, as the platform does (tests type with it).
    void FeedText(std::string_view utf8);

    // Queues a platform event for the next input phase (for the current one when called
    // from inside it, as the SDL source does).
    void Feed(const InputEvent& event);
    // What the system's interruptions do (the window losing focus, the app leaving the
    // screen for a call or the home screen): every touch of the device's fingers and the
    // mouse is cancelled (TouchPhase::Canceled; a later lift of that finger is ignored), and
    // every key and mouse button that is held is let go of, as if released, since the
    // releases never arrive. Touches of playing scripts go on.
    void ReleaseAll();

    // Starts playing a copy of `script` from the next input phase; returns its handle.
    int Play(const ScriptedInput& script);
    // True until the script's last key has fired.
    bool IsPlaying(int handle) const;
    // Stops a script; its fingers that are still down are cancelled.
    void Stop(int handle);

    // Raised while events are polled from SDL, inside the input phase.
    CallbackList<> onQuit;
    CallbackList<int, int> onWindowResized;  // the new drawable size in pixels
    // Every SDL event polled, before Input reads it; the pointer is a const SDL_Event*
    // (for code that needs the raw event, such as the debug panel's backend).
    CallbackList<const void*> onPlatformEvent;

    void OnInput() override;
    // Before other subsystems, so that their input hooks see this frame's state.
    int Order() const override { return -100; }

private:
    // A touch source: the device's fingers, the mouse's stand-in touch, or a script.
    struct PointerKey {
        int source = 0;
        int64_t finger = 0;
        bool operator==(const PointerKey&) const = default;
    };
    struct Pointer {
        PointerKey key;
        Touch touch;
        glm::vec2 lastPosition{0.0f};  // at the end of the previous frame
        bool beganThisFrame = false;
        bool endedThisFrame = false;
    };
    struct Queued {
        InputEvent event;
        int source = 0;
        bool releaseAll = false;
    };
    struct Playing {
        int handle = 0;
        ScriptPlayback playback;
    };

    void BeginFrame();
    void ApplyQueue();
    void Apply(const Queued& q, std::vector<Queued>& deferred, std::vector<PointerKey>& held);
    // False when the event has to wait for the next frame.
    bool ApplyTouch(InputEventType type, PointerKey key, glm::vec2 position);
    void FinishFrame();
    Pointer* Find(PointerKey key);
    int FreeFingerId() const;
    void SetButton(int button, bool down);

    std::vector<Pointer> pointers_;
    static constexpr size_t kReservedEvents = 32;
    std::vector<Queued> queue_;
    std::vector<Queued> applying_, deferred_;  // ApplyQueue's working lists, kept for their room
    std::vector<PointerKey> held_;
    std::vector<Playing> scripts_;
    int nextScriptHandle_ = 0;

    std::bitset<size_t(KeyCode::Count)> keysHeld_, keysDown_, keysUp_;
    std::bitset<3> buttonsHeld_, buttonsDown_, buttonsUp_;
    glm::vec2 pointerPosition_{0.0f};
    glm::vec2 scrollDelta_{0.0f};
    std::string inputString_, pendingText_;
    bool textInputActive_ = false;
    mutable std::set<std::string, std::less<>> warnedAxes_;
};

}  // namespace engine
