#pragma once
// Critically damped smoothing towards a moving target, as game engines' SmoothDamp:
// `velocity` is the caller's state, read and updated on every call. smoothTime is roughly
// the time to reach the target (seconds, at least 0.0001); maxSpeed caps the speed in
// units per second (infinity: no cap; negative reads as 0); deltaTime is the step in
// seconds. A step of zero or less changes nothing (neither the value nor the velocity).
// The result never overshoots the target.
#include <limits>

#include <glm/glm.hpp>

namespace engine {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);

}  // namespace engine
