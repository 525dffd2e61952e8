/*
 * Opens an SDL window with a GL context that fits the shaders, and wraps the calls made on it
 * afterwards. Open starts SDL video, then tries the allowed entries of kRequests in order and
 * keeps the first that yields both a window and a context. The Window it returns holds one
 * reference to SDL's video subsystem, which its destructor gives back.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ContextRequest {
    int profile, major, minor;
    const char* label;
};

// Desktop core first; ES 3.0 serves phones, and machines (and the offscreen EGL path on some
// drivers) that only offer that. Both run the same "#version 300 es" shaders.
constexpr ContextRequest kRequests[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
};

// SDL reads these attributes when a window is created and keeps them between calls, so they are
// reset first and a failed request leaves nothing behind for the next. The sizes are minimums.
void SetAttributes(const ContextRequest& r) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, r.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, r.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, r.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (options.width < 1 || options.height < 1) {
        Log::Error("Window: size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                   " is not a window size");
        return nullptr;
    }
    // The offscreen driver must win over whatever the environment asks for.
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no video device (") + SDL_GetError() +
                   "); without a display, run offscreen (--screenshot) or --headless");
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (options.offscreen && (!driver || std::string_view(driver) != "offscreen")) {
        // Video was already up with another driver; a window there would not be offscreen.
        Log::Warning(std::string("Window: offscreen requested but SDL video runs on '") +
                     (driver ? driver : "?") + "'");
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;

    // Logged only when every allowed request fails; a fallback that works reports nothing.
    std::string failures;
    for (const ContextRequest& r : kRequests) {
        const bool es = r.profile == SDL_GL_CONTEXT_PROFILE_ES;
        // Auto matches neither half, so both requests are tried; with Es the core entry is skipped
        // and only ES 3.0 is left.
        if ((options.profile == GlProfile::Desktop && es) || (options.profile == GlProfile::Es && !es))
            continue;
        SetAttributes(r);
        SDL_Window* sdlWindow =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
        if (!sdlWindow) {
            failures += std::string(r.label) + ": window: " + SDL_GetError() + "; ";
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
        if (!context) {
            failures += std::string(r.label) + ": context: " + SDL_GetError() + "; ";
            // The next request needs a window of its own, as this one was made with the old
            // attributes.
            SDL_DestroyWindow(sdlWindow);
            continue;
        }
        std::unique_ptr<Window> window(new Window());
        window->window_ = sdlWindow;
        window->context_ = context;
        window->offscreen_ = options.offscreen;
        window->es_ = es;
        window->description_ =
            std::string(r.label) + " on the '" + (driver ? driver : "?") + "' video driver";
        // Acts on the current context, which SDL_GL_CreateContext has just made this one.
        SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
        return window;
    }
    Log::Error("Window: no OpenGL context could be made (" + failures + ")");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

Window::~Window() {
    // The context goes before its window and video last. Open returns only windows whose video
    // start succeeded, so the quit is balanced.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Can exceed the size given to Open: 540x960 points on a display scaled by two gives 1080x1920
// pixels.
glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {w, h};
}

void Window::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void Window::SetTitle(std::string_view title) {
    SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), std::string(title).c_str());
}

void Window::SetSize(int width, int height) {
    // Open refuses sizes below 1, while this clamps them: (0, 700) becomes 1 by 700.
    SDL_SetWindowSize(static_cast<SDL_Window*>(window_), std::max(1, width), std::max(1, height));
}

}  // namespace engine
