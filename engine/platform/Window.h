#pragma once
// The game's window and its OpenGL context (SDL2 underneath): OpenGL 3.3 core or OpenGL ES
// 3.0 (what phones have; on Linux through Mesa's EGL), as asked, or by default desktop
// first and ES where no desktop context can be made. The shaders are written for both.
// With `offscreen` it uses SDL's offscreen video driver, which needs no display server
// and draws through the same code (screenshots, tests, headless machines).
// Owned by one owner (the Renderer); the context stays current on the main thread for
// the window's life. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

enum class GlProfile {
    Auto,     // desktop 3.3 core, else ES 3.0
    Desktop,  // OpenGL 3.3 core only
    Es,       // OpenGL ES 3.0 only
};

struct WindowOptions {
    std::string title = "Landbrush";
    int width = 540;  // in screen points; the drawable size in pixels may be larger
    int height = 960;
    bool resizable = true;
    bool offscreen = false;
    bool vsync = true;
    GlProfile profile = GlProfile::Auto;
};

class Window {
public:
    // A window with a current GL context, or nullptr when none can be made (the reason,
    // with SDL's own message, is logged as an error).
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size of the drawable area in pixels (what the renderer draws into).
    glm::ivec2 DrawableSize() const;
    void Present();
    void MakeCurrent();
    void SetTitle(std::string_view title);
    // Resizes the window (in screen points), as a user dragging its border would.
    void SetSize(int width, int height);

    bool IsOffscreen() const { return offscreen_; }
    bool IsEs() const { return es_; }
    const std::string& ContextDescription() const { return description_; }
    // The SDL window and GL context, for code that talks to SDL directly (debug panel).
    void* NativeWindow() const { return window_; }
    void* NativeContext() const { return context_; }

private:
    Window() = default;
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool offscreen_ = false;
    bool es_ = false;
    std::string description_;
};

}  // namespace engine
