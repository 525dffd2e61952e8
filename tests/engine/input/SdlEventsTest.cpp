#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {

// SDL's offscreen video driver (set for every test run) gives a real window and event
// queue without a display.
class SdlEvents : public ::testing::Test {
protected:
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

    SDL_Window* window = nullptr;
    Uint32 id = 0;
};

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

}  // namespace
