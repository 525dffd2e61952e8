#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {

// SDL's offscreen video driver (set for every test run) gives a real window and event
// queue without a display.
class SdlEvents : public ::testing::Test {
public:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, 200, 100, 0);
        if (!window) GTEST_SKIP() << "no SDL window: " << SDL_GetError();
        id = SDL_GetWindowID(window);
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void PushButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void PushKey(Uint32 type, SDL_Keycode sym, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = id;
        e.key.repeat = Uint8(repeat);
        e.key.keysym.sym = sym;
        Push(e);
    }

    // A finger at a point of the 200x100 window, normalised as SDL does (0..1 to the last point).
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = id;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x / 199.0f;
        e.tfinger.y = y / 99.0f;
        Push(e);
    }
    void PushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
    }

    SDL_Window* window = nullptr;
    Uint32 id = 0;
};

struct Seen {
    int count;
    engine::TouchPhase phase;
    glm::vec2 position;
};

// A drag through the window's points, one step a frame, by the mouse or by a finger; what
// the first touch was in each frame.
std::vector<Seen> Drag(SdlEvents& test, engine::Engine& engine, bool finger,
                       const std::function<void(int step)>& more = {}) {
    const glm::ivec2 path[] = {{20, 30}, {60, 30}, {100, 70}, {100, 70}};
    auto& input = engine.Get<engine::Input>();
    std::vector<Seen> seen;
    for (int step = 0; step < 6; ++step) {
        if (step < 4) {
            glm::ivec2 p = path[step];
            Uint32 type = step == 0   ? (finger ? SDL_FINGERDOWN : SDL_MOUSEBUTTONDOWN)
                          : step == 3 ? (finger ? SDL_FINGERUP : SDL_MOUSEBUTTONUP)
                                      : (finger ? SDL_FINGERMOTION : SDL_MOUSEMOTION);
            if (finger)
                test.PushFinger(type, 7, float(p.x), float(p.y));
            else if (type == SDL_MOUSEMOTION)
                test.PushMotion(p.x, p.y);
            else
                test.PushButton(type, p.x, p.y);
        }
        if (more) more(step);
        engine.Tick();
        if (input.touchCount() == 0)
            seen.push_back({0, engine::TouchPhase::Canceled, {}});
        else
            seen.push_back({input.touchCount(), input.GetTouch(0).phase, input.GetTouch(0).position});
    }
    return seen;
}

TEST_F(SdlEvents, MouseAndKeysArriveInScreenPixelsFromTheBottomLeft) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    engine.Tick();  // drain what the window's creation queued
    PushButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushButton(SDL_MOUSEBUTTONDOWN, 150, 50, SDL_TOUCH_MOUSEID);  // made up from a finger: skipped
    PushKey(SDL_KEYDOWN, SDLK_AC_BACK);                           // the phone's back button
    PushKey(SDL_KEYDOWN, SDLK_d);
    engine.Tick();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 79));
    EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::Escape));
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);

    PushKey(SDL_KEYDOWN, SDLK_d, 1);  // auto-repeat
    PushKey(SDL_KEYUP, SDLK_AC_BACK);
    engine.Tick();
    EXPECT_FALSE(input.GetKeyDown(engine::KeyCode::D));
    EXPECT_TRUE(input.GetKeyUp(engine::KeyCode::Escape));
}

TEST_F(SdlEvents, QuitAndResizeReachTheirCallbackListsAndEveryEventIsShared) {
    engine::Engine engine;
    auto& input = engine.Get<engine::Input>();
    engine.Tick();
    int quits = 0, platformEvents = 0;
    int width = 0, height = 0;
    input.onQuit.Add([&] { ++quits; });
    input.onWindowResized.Add([&](int w, int h) { width = w, height = h; });
    input.onPlatformEvent.Add(
        [&](const void* e) { platformEvents += static_cast<const SDL_Event*>(e) != nullptr; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    SDL_SetWindowSize(window, 320, 240);
    engine.Tick();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_GE(platformEvents, 2);
}

// A phone's finger is read as the desktop's mouse: the same phases in the same frames at
// the same pixels (SDL gives fingers in 0..1 of the window, the mouse in points).
TEST_F(SdlEvents, AFingerDragIsTheSameTouchAsAMouseDragAndASecondFingerComesSecond) {
    std::vector<Seen> byMouse, byFinger;
    {
        engine::Engine engine;
        engine.Tick();
        byMouse = Drag(*this, engine, false);
    }
    {
        engine::Engine engine;
        engine.Tick();
        // A second finger lands and leaves during the drag: it never takes the first place.
        byFinger = Drag(*this, engine, true, [&](int step) {
            if (step == 1) PushFinger(SDL_FINGERDOWN, 8, 180, 90);
            if (step == 2) PushFinger(SDL_FINGERMOTION, 8, 150, 80);
            if (step == 3) PushFinger(SDL_FINGERUP, 8, 150, 80);
        });
    }
    using P = engine::TouchPhase;
    const P phases[] = {P::Began, P::Moved, P::Moved, P::Ended, P::Canceled, P::Canceled};
    ASSERT_EQ(byMouse.size(), byFinger.size());
    for (size_t i = 0; i < byMouse.size(); ++i) {
        EXPECT_EQ(byMouse[i].phase, phases[i]) << "frame " << i;
        EXPECT_EQ(byFinger[i].phase, byMouse[i].phase) << "frame " << i;
        EXPECT_NEAR(byFinger[i].position.x, byMouse[i].position.x, 1e-3) << "frame " << i;
        EXPECT_NEAR(byFinger[i].position.y, byMouse[i].position.y, 1e-3) << "frame " << i;
    }
    EXPECT_EQ(byMouse[1].position, glm::vec2(60, 69));
    // The second finger is there from frame 1 to its lift in frame 3, behind the first.
    for (size_t i = 0; i < byMouse.size(); ++i) {
        EXPECT_EQ(byMouse[i].count, i < 4 ? 1 : 0) << "frame " << i;
        EXPECT_EQ(byFinger[i].count, i == 0 ? 1 : i < 4 ? 2 : 0) << "frame " << i;
    }
}

// A call or the home screen takes the fingers away: they are cancelled, not lifted, and a
// lift arriving afterwards is ignored.
TEST_F(SdlEvents, LeavingTheScreenCancelsEveryFingerAndTheMouseTouch) {
    for (Uint32 interruption : {Uint32(SDL_APP_WILLENTERBACKGROUND), Uint32(SDL_WINDOWEVENT)}) {
        engine::Engine engine;
        auto& input = engine.Get<engine::Input>();
        engine.Tick();
        PushFinger(SDL_FINGERDOWN, 1, 10, 10);
        PushFinger(SDL_FINGERDOWN, 2, 50, 50);
        PushButton(SDL_MOUSEBUTTONDOWN, 90, 90);
        engine.Tick();
        ASSERT_EQ(input.touchCount(), 3);
        SDL_Event e{};
        e.type = interruption;
        e.window.windowID = id;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        Push(e);
        engine.Tick();
        ASSERT_EQ(input.touchCount(), 3) << interruption;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(input.GetTouch(i).phase, engine::TouchPhase::Canceled) << i;
        EXPECT_FALSE(input.GetMouseButton(0));
        PushFinger(SDL_FINGERUP, 1, 10, 10);
        PushButton(SDL_MOUSEBUTTONUP, 90, 90);
        engine.Tick();
        EXPECT_EQ(input.touchCount(), 0) << interruption;
    }
}

}  // namespace
