/*
 * Turns raw touch, mouse, key and script events into one consistent snapshot per frame. Events
 * from SDL, playing scripts and Feed land in a single queue, tagged with a source, and OnInput
 * works through it in a fixed order: clear last frame's edges, gather, apply, then derive touch
 * deltas and phases. The getters only read the resulting state, so they change once per input
 * phase. A touch event that would hide an earlier phase is put back in the queue for the next
 * frame, while key and button changes take effect at once.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/input/SdlEvents.h"

namespace engine {
namespace {

// Finger numbers are only distinct within one source, so the source is half of a touch's identity.
// Script handles start at 1, so the first script plays as source 2 + 1 = 3.
constexpr int kDeviceSource = 0;
constexpr int kMouseSource = 1;
constexpr int kFirstScriptSource = 2;

// Guards the bitset lookups, whose operator[] does no range check; None and Count are both
// rejected.
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

}  // namespace

Input::Input(Engine& engine) : Subsystem(engine) {
    // Room for a busy frame's events in each of the lists that trade places, so that the
    // first strokes do not grow them.
    for (std::vector<Queued>* list : {&queue_, &applying_, &deferred_}) list->reserve(kReservedEvents);
    held_.reserve(kReservedEvents);
}
Input::~Input() = default;

// The reference points into pointers_, which the next input phase may shrink or reallocate, so
// copy the touch to keep it longer.
const Touch& Input::GetTouch(int index) const {
    if (index >= 0 && index < touchCount()) return pointers_[size_t(index)].touch;
    static const Touch none;
    ENGINE_FAIL("Input.GetTouch: index " + std::to_string(index) + " is out of range (touchCount " +
                std::to_string(touchCount()) + ")");
    return none;
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && buttonsHeld_[size_t(button)];
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && buttonsDown_[size_t(button)];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && buttonsUp_[size_t(button)];
}

bool Input::GetKey(KeyCode key) const { return ValidKey(key) && keysHeld_[size_t(key)]; }
bool Input::GetKeyDown(KeyCode key) const { return ValidKey(key) && keysDown_[size_t(key)]; }
bool Input::GetKeyUp(KeyCode key) const { return ValidKey(key) && keysUp_[size_t(key)]; }

// Each direction counts 0 or 1 however many of its keys are held: Right with D gives 1 - 0 = 1,
// Right with A gives 1 - 1 = 0.
float Input::GetAxis(std::string_view name) const {
    auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    if (name == "Horizontal")
        return float(held(KeyCode::RightArrow, KeyCode::D)) - float(held(KeyCode::LeftArrow, KeyCode::A));
    if (name == "Vertical")
        return float(held(KeyCode::UpArrow, KeyCode::W)) - float(held(KeyCode::DownArrow, KeyCode::S));
    // emplace reports true only when the name was newly inserted, which limits the warning to the
    // first use.
    if (warnedAxes_.emplace(name).second)
        Log::Warning("Input.GetAxis: no axis named \"" + std::string(name) + "\" (reads 0)");
    return 0;
}

void Input::Feed(const InputEvent& event) { queue_.push_back({event, kDeviceSource}); }

void Input::ReleaseAll() {
    // Queued rather than done at once, so that presses still waiting in the queue are
    // released too.
    Queued q;
    q.releaseAll = true;
    queue_.push_back(q);
}

int Input::Play(const ScriptedInput& script) {
    int handle = ++nextScriptHandle_;
    scripts_.push_back({handle, ScriptPlayback(script)});
    return handle;
}

// An unknown or stopped handle also reads false.
bool Input::IsPlaying(int handle) const {
    return std::any_of(scripts_.begin(), scripts_.end(),
                       [handle](const Playing& p) { return p.handle == handle && !p.playback.Finished(); });
}

void Input::Stop(int handle) {
    auto it = std::find_if(scripts_.begin(), scripts_.end(),
                           [handle](const Playing& p) { return p.handle == handle; });
    if (it == scripts_.end()) return;
    // The cancels must carry the same source that OnInput gives this script's events, or they
    // would not match its touches. They are queued before the erase because the playback knows
    // which fingers are down.
    int source = kFirstScriptSource + handle;
    it->playback.CancelDown([&](const InputEvent& e) { queue_.push_back({e, source}); });
    scripts_.erase(it);
}

void Input::StartTextInput() {
    // The flag is set even without SDL video, so FeedText works without a window.
    textInputActive_ = true;
    if (SdlVideoIsUp()) SetSdlTextInput(true);
}

void Input::StopTextInput() {
    textInputActive_ = false;
    // Drops text not yet delivered, so that it does not appear in the next frame's inputString.
    pendingText_.clear();
    if (SdlVideoIsUp()) SetSdlTextInput(false);
}

void Input::FeedText(std::string_view utf8) {
    if (textInputActive_) pendingText_ += utf8;
}

void Input::OnInput() {
    BeginFrame();
    if (SdlVideoIsUp()) PollSdlEvents(*this, engine_);
    inputString_ = std::move(pendingText_);
    // A moved-from string has unspecified contents, so it is cleared before text is appended
    // again.
    pendingText_.clear();
    // A finished script goes once none of its fingers is down; one that leaves a finger
    // down keeps it until Stop.
    for (Playing& p : scripts_) {
        int source = kFirstScriptSource + p.handle;
        p.playback.Advance(engine_.Time(), [&](const InputEvent& e) { queue_.push_back({e, source}); });
    }
    std::erase_if(scripts_, [](const Playing& p) { return p.playback.Finished() && !p.playback.AnyDown(); });
    ApplyQueue();
    FinishFrame();
}

// Touches that showed their last phase in the previous frame go now. Clearing beganThisFrame is
// what lets a deferred lift succeed in this frame.
void Input::BeginFrame() {
    std::erase_if(pointers_, [](const Pointer& p) {
        return p.touch.phase == TouchPhase::Ended || p.touch.phase == TouchPhase::Canceled;
    });
    for (Pointer& p : pointers_) p.beganThisFrame = false;
    keysDown_.reset();
    keysUp_.reset();
    buttonsDown_.reset();
    buttonsUp_.reset();
    scrollDelta_ = glm::vec2(0.0f);
}

void Input::ApplyQueue() {
    // The three lists trade places and keep their room, so a frame allocates nothing once
    // they have grown to the busiest frame's events.
    applying_.swap(queue_);
    queue_.clear();
    // A touch event that cannot show in this frame waits for the next one, and so does
    // every later event of the same touch, so that a touch's events keep their order.
    deferred_.clear();
    held_.clear();
    // Two quick taps of one finger in one frame (down, up, down, up): the first down applies and
    // the other three wait. Next frame the up shows Ended, the second down starts a new touch, and
    // the last up waits once more.
    for (const Queued& q : applying_) Apply(q, deferred_, held_);
    applying_.clear();
    // Whatever was fed while applying comes after the deferred events.
    deferred_.insert(deferred_.end(), queue_.begin(), queue_.end());
    queue_.swap(deferred_);
    deferred_.clear();
}

void Input::Apply(const Queued& q, std::vector<Queued>& deferred, std::vector<PointerKey>& held) {
    const InputEvent& e = q.event;
    if (q.releaseAll) {
        // Cancelling only changes a pointer's phase and never adds or removes one, so the loop's
        // iterators stay valid. It runs before the buttons are released, so the mouse's touch
        // reads Canceled; the TouchUp that follows finds no live touch and is dropped.
        for (const Pointer& p : pointers_)
            if (p.key.source == kDeviceSource || p.key.source == kMouseSource)
                Apply({InputEvent::Touch(InputEventType::TouchCancel, p.key.finger, p.touch.position),
                       p.key.source},
                      deferred, held);
        // Held keys are stored without a source, so this releases them whoever pressed them.
        for (size_t k = 0; k < keysHeld_.size(); ++k)
            if (keysHeld_[k]) Apply({InputEvent::Key(false, KeyCode(k)), kDeviceSource}, deferred, held);
        for (int b = 0; b < 3; ++b)
            if (buttonsHeld_[size_t(b)])
                Apply({InputEvent::MouseButton(false, b, pointerPosition_), kDeviceSource}, deferred, held);
        return;
    }
    // Once one event of a touch waits, its key in held makes the later ones wait too. What is
    // deferred for the mouse is the touch event, not the button event, so the button state is not
    // applied twice.
    auto touch = [&](InputEventType type, PointerKey key, glm::vec2 position) {
        bool waiting = std::find(held.begin(), held.end(), key) != held.end();
        if (waiting || !ApplyTouch(type, key, position)) {
            if (!waiting) held.push_back(key);
            deferred.push_back({InputEvent::Touch(type, key.finger, position), key.source});
        }
    };
    const PointerKey mouseTouch{kMouseSource, 0};
    switch (e.type) {
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            touch(e.type, {q.source, e.finger}, e.position);
            break;
        case InputEventType::MouseMove:
            pointerPosition_ = e.position;
            if (buttonsHeld_[0]) touch(InputEventType::TouchMove, mouseTouch, e.position);
            break;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp: {
            bool down = e.type == InputEventType::MouseButtonDown;
            if (e.button < 0 || e.button > 2) break;
            pointerPosition_ = e.position;
            if (buttonsHeld_[size_t(e.button)] == down) break;  // no change: a repeat or a stray release
            SetButton(e.button, down);
            if (e.button == 0)
                touch(down ? InputEventType::TouchDown : InputEventType::TouchUp, mouseTouch, e.position);
            break;
        }
        case InputEventType::MouseWheel:
            scrollDelta_ += e.scroll;
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            if (!ValidKey(e.key)) break;
            bool down = e.type == InputEventType::KeyDown;
            size_t k = size_t(e.key);
            if (keysHeld_[k] == down) break;  // auto-repeat, or a release of a key never pressed
            // A press and release within one frame set both edges and leave the key not held:
            // GetKeyDown and GetKeyUp are true while GetKey is false.
            keysHeld_[k] = down;
            (down ? keysDown_ : keysUp_)[k] = true;
            break;
        }
    }
}

void Input::SetButton(int button, bool down) {
    size_t b = size_t(button);
    buttonsHeld_[b] = down;
    (down ? buttonsDown_ : buttonsUp_)[b] = true;
}

// True means the event is used up, including when it is dropped for an unknown finger; returning
// false there would requeue it frame after frame.
bool Input::ApplyTouch(InputEventType type, PointerKey key, glm::vec2 position) {
    Pointer* p = Find(key);
    switch (type) {
        case InputEventType::TouchDown:
            if (p) {
                Log::Warning("Input: a touch began for finger " + std::to_string(key.finger) +
                             ", which is already down; read as a move");
                p->touch.position = position;
                return true;
            }
            pointers_.push_back({key, Touch{FreeFingerId(), position, glm::vec2(0.0f), TouchPhase::Began},
                                 position, true, false});
            return true;
        case InputEventType::TouchMove:
            if (p) p->touch.position = position;  // a move of an unknown finger is dropped
            return true;
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            if (!p) return true;
            // A touch shows Began for a whole frame before it can end.
            if (p->beganThisFrame) return false;
            p->touch.position = position;
            p->touch.phase = type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            // Tells FinishFrame to keep the final phase instead of replacing it with Moved or
            // Stationary.
            p->endedThisFrame = true;
            return true;
        default:
            return true;
    }
}

// The delta is the net motion of the frame: from (10, 10) through (14, 10) to (20, 10) gives (10,
// 0) and Moved. Motion in the frame a touch began is not reported, since lastPosition then takes
// the final position.
void Input::FinishFrame() {
    for (Pointer& p : pointers_) {
        if (p.beganThisFrame) {
            p.touch.deltaPosition = glm::vec2(0.0f);
        } else {
            p.touch.deltaPosition = p.touch.position - p.lastPosition;
            if (!p.endedThisFrame)
                p.touch.phase =
                    p.touch.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        p.lastPosition = p.touch.position;
        p.endedThisFrame = false;
    }
    // The oldest touch overrides the mouse position, even in the frame it ends.
    if (!pointers_.empty()) pointerPosition_ = pointers_.front().touch.position;
}

// Finished touches stay in pointers_ for a frame but are skipped here, so the same finger can
// begin a new touch beside its old one.
Input::Pointer* Input::Find(PointerKey key) {
    for (Pointer& p : pointers_)
        if (p.key == key && !p.endedThisFrame && p.touch.phase != TouchPhase::Ended &&
            p.touch.phase != TouchPhase::Canceled)
            return &p;
    return nullptr;
}

// Picks the lowest id not in pointers_: with 0 and 2 taken it returns 1. Touches that ended this
// frame still block theirs. The loop ends because n pointers cannot occupy all of 0 to n.
int Input::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(pointers_.begin(), pointers_.end(),
                         [id](const Pointer& p) { return p.touch.fingerId == id; }))
            return id;
}

}  // namespace engine
