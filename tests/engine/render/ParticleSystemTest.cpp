#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::ParticleSystem;

// A system that does not start by itself, with fixed randomness.
ParticleSystem* System(engine::Engine& engine) {
    engine::GameObject* go = engine.CreateGameObject("Particles");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->seed = 7;
    go->SetActive(true);
    return ps;
}

TEST(ParticleSystem, EmissionRateAndBurstsOverACycleThenItStops) {
    engine::Engine engine;
    ParticleSystem* ps = System(engine);
    ps->duration = 1;
    ps->emissionRate = 10;
    ps->startLifetime = 5;
    ps->bursts = {{0, 3}, {0.5f, 20}};
    ps->Play();
    engine.Tick();
    EXPECT_EQ(ps->particleCount(), 3);  // the burst at 0; no whole particle from the rate yet
    engine.RunFrames(29);               // 0.5 s
    EXPECT_EQ(ps->particleCount(), 3 + 5 + 20);
    engine.RunFrames(40);  // past the 1 s cycle
    EXPECT_EQ(ps->particleCount(), 3 + 10 + 20);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // particles still alive

    // A loop starts over, bursts included.
    ps->Clear();
    ps->loop = true;
    ps->emissionRate = 0;
    ps->Play();
    engine.RunFrames(121);  // bursts at 0, 0.5, 1, 1.5 and 2 s
    EXPECT_EQ(ps->particleCount(), 3 * 3 + 20 * 2);
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLifetime) {
    engine::Engine engine;
    ParticleSystem* ps = System(engine);
    ps->startLifetime = 0.5f;
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_FALSE(ps->isEmitting());
    engine.RunFrames(29);
    EXPECT_EQ(ps->particleCount(), 4);
    engine.Tick();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // Never more than maxParticles alive.
    ps->maxParticles = 5;
    ps->Emit(9);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST(ParticleSystem, StartSpeedGravityAndDirectionFollowTheObject) {
    engine::Engine engine;
    ParticleSystem* ps = System(engine);
    ps->coneAngle = 0;
    ps->startSpeed = 4;
    ps->gravityModifier = 1;
    ps->transform()->SetPosition({1, 2, 3});
    ps->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(0, 0, -90))));  // up axis turned to +x
    ps->Emit(1);
    const engine::Particle& p = ps->particles()[0];
    EXPECT_NEAR(glm::length(p.position - glm::vec3(1, 2, 3)), 0, 1e-5);
    EXPECT_NEAR(p.velocity.x, 4, 1e-4);
    EXPECT_NEAR(p.velocity.y, 0, 1e-4);
    engine.RunFrames(30);  // 0.5 s
    const engine::Particle& q = ps->particles()[0];
    EXPECT_NEAR(q.velocity.y, -ParticleSystem::kGravity * 0.5f, 1e-3);
    EXPECT_NEAR(q.position.x, 1 + 4 * 0.5f, 1e-3);
    EXPECT_LT(q.position.y, 2 - 0.5f * ParticleSystem::kGravity * 0.25f + 0.1f);
    EXPECT_GT(q.position.y, 2 - 0.5f * ParticleSystem::kGravity * 0.25f - 0.1f);
    // The system moving afterwards leaves world-space particles where they are.
    ps->transform()->SetPosition({100, 0, 0});
    engine.Tick();
    EXPECT_LT(ps->particles()[0].position.x, 10);

    // A wide cone spreads directions, all within its angle of the up axis.
    ParticleSystem* wide = System(engine);
    wide->coneAngle = 30;
    wide->Emit(200);
    float smallestCos = 1, largestCos = -1;
    for (const auto& w : wide->particles()) {
        float c = glm::normalize(w.velocity).y;
        smallestCos = std::min(smallestCos, c);
        largestCos = std::max(largestCos, c);
    }
    EXPECT_GE(smallestCos, std::cos(glm::radians(30.0f)) - 1e-4);
    EXPECT_LT(smallestCos, std::cos(glm::radians(25.0f)));
    EXPECT_GT(largestCos, 0.995f);
}

TEST(ParticleSystem, SizeAndColourChangeOverLife) {
    engine::Engine engine;
    ParticleSystem* ps = System(engine);
    ps->startLifetime = 1;
    ps->startSize = 2;
    ps->startColor = {1, 0.5f, 0, 1};
    ps->sizeOverLifetime = {{0, 1}, {1, 0}};
    ps->colorOverLifetime = {{0, {1, 1, 1, 1}}, {0.5f, {1, 1, 1, 0.5f}}, {1, {0, 0, 0, 0}}};
    ps->transform()->SetLocalScale(glm::vec3(1.5f));
    ps->Emit(1);
    EXPECT_FLOAT_EQ(ps->particles()[0].size, 3);  // the object's scale applies at birth
    engine.RunFrames(15);                         // a quarter of its life
    const engine::Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.size, 3 * 0.75f, 1e-4);
    EXPECT_NEAR(p.color.a, 0.75f, 1e-4);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4);
    engine.RunFrames(30);  // three quarters: half-way between the last two keys
    EXPECT_NEAR(ps->particles()[0].color.a, 0.25f, 1e-4);
    EXPECT_NEAR(ps->particles()[0].color.r, 0.5f, 1e-4);
}

TEST(ParticleSystem, StopLetsParticlesFinishAndTimeScaleZeroFreezesThemUnlessUnscaled) {
    engine::Engine engine;
    ParticleSystem* ps = System(engine);
    ps->loop = true;
    ps->emissionRate = 60;
    ps->startLifetime = 10;
    ps->Play();
    engine.RunFrames(10);
    const int alive = ps->particleCount();
    EXPECT_EQ(alive, 10);
    ps->Stop();
    engine.RunFrames(10);
    EXPECT_EQ(ps->particleCount(), alive);
    EXPECT_TRUE(ps->isPlaying());

    engine.SetTimeScale(0);
    const float age = ps->particles()[0].age;
    engine.RunFrames(5);
    EXPECT_EQ(ps->particles()[0].age, age);
    ps->unscaledTime = true;
    engine.RunFrames(6);
    EXPECT_NEAR(ps->particles()[0].age, age + 0.1f, 1e-4);

    // Deactivating the object clears it; playOnAwake starts it again on activation.
    ps->playOnAwake = true;
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isEmitting());
}

}  // namespace
