#include "engine/render/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The spring's exact decay e^(-x) approximated by a rational polynomial: accurate to well
// under 1% for the steps a frame takes, and cheap.
float Decay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // The usual form divides by deltaTime when it clamps an overshoot; a zero step would
    // turn the velocity into NaN, so it does nothing instead.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega * deltaTime);
    float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    float change = std::clamp(current - target, -maxChange, maxChange);
    float originalTarget = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega * deltaTime);
    float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    glm::vec3 change = current - target;
    float length = glm::length(change);
    if (length > maxChange) change *= maxChange / length;
    glm::vec3 originalTarget = target;
    glm::vec3 goal = current - change;
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = goal + (change + temp) * decay;
    // Past the target (seen from where we started): stop on it.
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

}  // namespace engine
