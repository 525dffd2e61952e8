#pragma once
// A still scene that shows what the renderer draws until the game's own scene bootstrap
// exists: water, six ground tiles with two pre-drawn islands joined by a painted stroke,
// runners (the main one crowned) and enemies with blob shadows, a carrier, the win zone,
// a rock and an island, under a camera looking down the stroke.
#include <glm/vec3.hpp>

namespace engine {
class Engine;
}

// World points of the scene's landmarks, for tests that check a frame of it.
struct TestSceneLandmarks {
    static constexpr float kMaxHeight = 6.54f;   // full land height, as the paintable ground's default
    static constexpr float kWaterLevel = -5.9f;  // just above unpainted ground (−kMaxHeight)
    static constexpr glm::vec3 kOnStroke{-5.5f, 0.0f, 30.0f};
    static constexpr glm::vec3 kOnWater{14.0f, kWaterLevel, 22.0f};
    static constexpr glm::vec3 kMainRunner{0.0f, 0.0f, 16.0f};
    static constexpr glm::vec3 kEnemy{5.0f, 0.0f, 58.0f};
};

void BuildTestScene(engine::Engine& engine);
