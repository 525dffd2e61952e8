#pragma once
// The two clocks of a frame: game time (scaled by timeScale) and unscaled time.
// All values in seconds. Owned by the Engine; read through Engine::Time().

namespace engine {

struct Time {
    double time = 0;          // game time at the start of the current frame
    double unscaledTime = 0;  // real time since start
    float deltaTime = 0;      // game time of this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is shortened to this
    float timeScale = 1;                   // 0 stops game time and physics steps; at most kMaxTimeScale
    long frameCount = 0;
    double fixedTime = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
    // A frame runs at most this many fixed steps; the game time owed beyond them is dropped
    // (counted in droppedFixedSteps), so that no frame can run for ever.
    int maxFixedStepsPerFrame = 64;
    long droppedFixedSteps = 0;

    static constexpr float kMaxTimeScale = 100;
};

}  // namespace engine
