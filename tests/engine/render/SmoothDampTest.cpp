/*
 * Compares the smoothing step with the exact motion of the spring it follows, then checks its
 * limits: overshoot, top speed, a zero time step and vectors. Each call returns the new value and
 * updates the velocity passed by reference, so a caller keeps one velocity per smoothed value and
 * hands it back at the next step.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/SmoothDamp.h"

namespace {

using engine::kNoSpeedLimit;
using engine::SmoothDamp;

// Critically damped from rest: x(t) = target + (x0 − target)(1 + ωt)e^(−ωt), ω = 2 / smoothTime.
float Exact(float x0, float target, float smoothTime, float t) {
    float w = 2.0f / smoothTime;
    // From 0 towards 10, at t = smoothTime: ωt = 2, so x = 10 - 10 × 3 × e^(-2) ≈ 5.94.
    return target + (x0 - target) * (1 + w * t) * std::exp(-w * t);
}

TEST(SmoothDamp, FollowsTheCriticallyDampedSpringWithoutOvershoot) {
    struct Case {
        float smoothTime, dt;
    } cases[] = {{0.2f, 1 / 60.0f}, {0.2f, 1 / 30.0f}, {1.0f, 0.02f}, {0.05f, 1 / 60.0f}};
    for (const Case& c : cases) {
        float x = 0, v = 0, t = 0, previous = 0;
        // At least 12 smooth times in each case, enough for the distance left to vanish within the
        // tolerances below.
        for (int i = 0; i < 600; ++i) {
            x = SmoothDamp(x, 10.0f, v, c.smoothTime, kNoSpeedLimit, c.dt);
            t += c.dt;
            ASSERT_LE(x, 10.0f) << "overshoot, smoothTime " << c.smoothTime;
            ASSERT_GE(x, previous) << "went back, smoothTime " << c.smoothTime;
            previous = x;
            // True at the one step nearest to smoothTime: step 12 for 0.2 s at 1/60 s.
            if (std::abs(t - c.smoothTime) < c.dt * 0.5f) {
                EXPECT_NEAR(x, Exact(0, 10, c.smoothTime, t), 0.15f) << "smoothTime " << c.smoothTime;
            }
        }
        EXPECT_NEAR(x, 10.0f, 1e-3f);
        EXPECT_NEAR(v, 0.0f, 1e-2f);
    }
}

TEST(SmoothDamp, MaxSpeedCapsTheStep) {
    float x = 0, v = 0;
    for (int i = 0; i < 30; ++i) {
        float before = x;
        x = SmoothDamp(x, 100.0f, v, 0.1f, 5.0f, 0.02f);
        // 5 × 0.02 = 0.1 per step, with 5% to spare.
        EXPECT_LE(x - before, 5.0f * 0.02f * 1.05f) << i;
    }
    EXPECT_GT(x, 0.0f);
    glm::vec3 p(0), pv(0);
    p = SmoothDamp(p, glm::vec3(100, 0, 100), pv, 0.1f, 5.0f, 0.02f);
    // The cap is on the length. Capping each axis alone would allow 0.1 × √2 ≈ 0.141, over the
    // 0.105 accepted here.
    EXPECT_LE(glm::length(p), 5.0f * 0.02f * 1.05f);
}

TEST(SmoothDamp, AZeroStepChangesNothingEvenOnTheTarget) {
    float v = 3;
    // Working out a speed as distance over time would be 0 / 0 here; the velocity must come back
    // unchanged instead.
    EXPECT_EQ(SmoothDamp(4.0f, 4.0f, v, 0.2f, kNoSpeedLimit, 0.0f), 4.0f);
    EXPECT_EQ(v, 3.0f);
    glm::vec3 pv(1, 2, 3);
    glm::vec3 p = SmoothDamp(glm::vec3(1), glm::vec3(1), pv, 0.2f, kNoSpeedLimit, 0.0f);
    EXPECT_EQ(p, glm::vec3(1));
    EXPECT_EQ(pv, glm::vec3(1, 2, 3));
}

TEST(SmoothDamp, VectorFormMovesStraightAndMatchesTheScalarForm) {
    glm::vec3 p(0), pv(0);
    float x = 0, v = 0;
    const glm::vec3 dir = glm::normalize(glm::vec3(3, -1, 2));
    for (int i = 0; i < 20; ++i) {
        // The target lies 10 along a unit vector, so the distance covered must equal the scalar
        // run from 0 to 10.
        p = SmoothDamp(p, dir * 10.0f, pv, 0.3f, kNoSpeedLimit, 1 / 60.0f);
        x = SmoothDamp(x, 10.0f, v, 0.3f, kNoSpeedLimit, 1 / 60.0f);
    }
    EXPECT_NEAR(glm::length(glm::cross(p, dir)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(p, dir), x, 1e-4f);
    // A target that moved behind the value stops it there instead of passing it.
    glm::vec3 q(0), qv(50, 0, 0);
    q = SmoothDamp(q, glm::vec3(0.1f, 0, 0), qv, 0.3f, kNoSpeedLimit, 0.1f);
    EXPECT_EQ(q, glm::vec3(0.1f, 0, 0));
    // The velocity is cleared as well, or the next step would carry the value past the target.
    EXPECT_EQ(qv, glm::vec3(0));
}

}  // namespace
