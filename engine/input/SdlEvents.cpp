/*
 * Drains SDL's event queue and turns the events into the engine's own terms. PollSdlEvents hands
 * each event first to the raw platform callback and then to Translate, which sends keys, mouse,
 * wheel and touches to Input::Feed, text to FeedText, and window and app changes to callbacks or
 * the Engine. Mouse and finger positions both end in PointsToScreen, so they share one pixel
 * space. Nothing is kept between calls; the window size is queried for each position.
 */
#include "engine/input/SdlEvents.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

KeyCode ToKeyCode(SDL_Keycode sym) {
    // The range arithmetic needs KeyCode to list letters, digits and function keys consecutively,
    // as SDL does: SDLK_c is 2 past SDLK_a and becomes A + 2.
    if (sym >= SDLK_a && sym <= SDLK_z) return KeyCode(int(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back button
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button 2 and the right one 3, so the order needs an explicit mapping; -1
// makes Translate ignore extra buttons.
int ToButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// A window's size in points (what mouse coordinates use) and in drawable pixels
// (what the renderer and every screen position in the engine use); they differ on
// high-density screens.
struct WindowSize {
    int w = 0, h = 0, pw = 0, ph = 0;
};

WindowSize SizeOf(Uint32 windowId) {
    // The id may be 0 or belong to a window that is gone, so the focused windows serve as
    // fallbacks. With none of them the sizes stay 0.
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GetMouseFocus();
    WindowSize s;
    if (!window) return s;
    SDL_GetWindowSize(window, &s.w, &s.h);
    SDL_GetWindowSizeInPixels(window, &s.pw, &s.ph);
    return s;
}

// SDL counts from the top-left corner in points; the engine from the bottom-left in pixels.
glm::vec2 PointsToScreen(const WindowSize& s, float x, float y) {
    // Without a window size there is no scale and no height to flip against; negating y at least
    // keeps up and down the right way round.
    if (s.w <= 0 || s.h <= 0) return {x, -y};
    float sx = float(s.pw) / float(s.w), sy = float(s.ph) / float(s.h);
    // The last row, h - 1, maps to 0. In an 800x600 window with 1600x1200 pixels, point (100, 50)
    // becomes (200, (599 - 50) * 2) = (200, 1098).
    return {x * sx, (float(s.h - 1) - y) * sy};
}

glm::vec2 MouseToScreen(Uint32 windowId, int x, int y) {
    return PointsToScreen(SizeOf(windowId), float(x), float(y));
}

// Finger positions arrive normalised to the window, 0..1 from the top-left corner to the
// bottom-right one (the last point, as SDL scales them), so that a finger lands on the
// pixel the mouse would at the same point.
glm::vec2 FingerToScreen(Uint32 windowId, float x, float y) {
    WindowSize s = SizeOf(windowId);
    // In a window 101 points wide, 0.5 gives 50 and 1.0 gives 100, the last point. The max keeps
    // the factor from becoming -1 when no window was found.
    return PointsToScreen(s, x * float(std::max(s.w - 1, 0)), y * float(std::max(s.h - 1, 0)));
}

void Translate(const SDL_Event& e, Input& input, Engine& engine) {
    switch (e.type) {
        case SDL_TEXTINPUT:
            input.FeedText(e.text.text);
            break;
        case SDL_QUIT:
            input.onQuit.Invoke();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    WindowSize s = SizeOf(e.window.windowID);
                    // The size is queried because listeners get pixels, while the event itself
                    // carries points.
                    input.onWindowResized.Invoke(s.pw, s.ph);
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Once the focus has gone, the up events of held keys may never arrive, so
                    // input is released here, before the components hear of the change.
                    input.ReleaseAll();
                    engine.SendApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SendApplicationFocus(true);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            input.ReleaseAll();
            engine.SendApplicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.SendApplicationPause(false);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat sends further key-downs while a key is held; only the first is a real
            // press.
            if (e.key.repeat) break;
            KeyCode key = ToKeyCode(e.key.keysym.sym);
            if (key != KeyCode::None) input.Feed(InputEvent::Key(e.type == SDL_KEYDOWN, key));
            break;
        }
        // Mouse events that SDL makes up from touches are skipped: the fingers come
        // through their own events.
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.Feed(InputEvent::MouseMove(MouseToScreen(e.motion.windowID, e.motion.x, e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ToButton(e.button.button);
            if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
            input.Feed(InputEvent::MouseButton(e.type == SDL_MOUSEBUTTONDOWN, button,
                                               MouseToScreen(e.button.windowID, e.button.x, e.button.y)));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Flipped scrolling arrives with its signs reversed; multiplying by -1 restores y > 0
            // for away from the user, as InputEvent expects.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.Feed(InputEvent::Wheel(glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * flip));
            break;
        }
        // Likewise touches that SDL makes up from the mouse: the mouse has its own touch.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            InputEventType type = e.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                                  : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                           : InputEventType::TouchMove;
            input.Feed(InputEvent::Touch(type, int64_t(e.tfinger.fingerId),
                                         FingerToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y)));
            break;
        }
        default:
            break;
    }
}

}  // namespace

bool SdlVideoIsUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void PollSdlEvents(Input& input, Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The handler gets a pointer to the loop's local event, which the next poll overwrites, so
        // it has to copy anything it keeps.
        input.onPlatformEvent.Invoke(&e);
        Translate(e, input, engine);
    }
}

void SetSdlTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace engine
