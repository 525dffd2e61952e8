#pragma once
// ScreenOrientation: the screen orientations the game allows and the orientation mode, as
// the phone's player applies them. The engine's desktop window never rotates, so off the
// phones these settings are only kept. Static, main thread only.

namespace Tessel {

class ScreenOrientation {
public:
    enum class Mode { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

    // Which orientations AutoRotation may turn to.
    static inline bool autorotateToPortrait = true;
    static inline bool autorotateToPortraitUpsideDown = true;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;
    static inline Mode orientation = Mode::Portrait;

    static void AllowAll(bool allowed) {
        autorotateToPortrait = autorotateToPortraitUpsideDown = allowed;
        autorotateToLandscapeLeft = autorotateToLandscapeRight = allowed;
    }
    static void ResetToDefaults() {
        AllowAll(true);
        orientation = Mode::Portrait;
    }
};

}  // namespace Tessel
