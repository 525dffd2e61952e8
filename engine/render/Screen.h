#pragma once
// The size of the screen the game draws to, in pixels: the window's drawable size, or a
// phone-like portrait size when there is no window (headless runs, tests). Screen
// positions everywhere in the engine count from the bottom-left corner, y up.
// A subsystem: engine.Get<Screen>(). The renderer updates it when the window opens or
// is resized.
//
// The safe area is the part free of notches and rounded corners, given as insets in
// pixels from each edge. A phone build sets its device's here (SDL 2.26 has no query for
// it, so none does yet); on the desktop the app's --safe-area option fakes one.
// Insets are kept within the screen.
#include <glm/vec4.hpp>

#include "engine/core/Engine.h"

namespace engine {

class Screen final : public Subsystem {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    explicit Screen(Engine& engine) : Subsystem(engine) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below 1 pixel are raised to 1.
    void SetSize(int width, int height);

    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    void SetSafeAreaInsets(const Insets& insets) { insets_ = insets; }
    const Insets& safeAreaInsets() const { return insets_; }
    // The safe area as x, y (bottom-left corner), width, height in pixels.
    glm::vec4 safeArea() const;

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    Insets insets_;
};

}  // namespace engine
