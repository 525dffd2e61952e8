// One physics step of a crowded section: 120 runner bodies (capsules, rotation locked,
// driven by velocity as the locomotion does) on 8 ground tiles, plus 120 downward ray
// casts (one ground detection per runner), per 0.02 s step.
#include <chrono>
#include <random>

#include <benchmark/benchmark.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "physics/TileScene.h"

namespace {

using namespace physics_bench;

void BM_PhysicsStep120Bodies120Rays(benchmark::State& state) {
    engine::Engine engine;
    auto& physics = engine.Get<engine::PhysicsWorld>();
    MakeTiles(engine, 4, 2);
    std::vector<engine::Rigidbody*> bodies;
    std::vector<glm::vec3> headings;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    for (int k = 0; k < 120; ++k) {
        // A 15 × 8 crowd, 2 × 1.6 units apart, well inside the ground even as it wanders.
        float x = 6.0f + 2.0f * (k % 15), z = 4.5f + 1.6f * (k / 15);
        engine::GameObject* go = engine.CreateGameObject("Runner");
        go->SetActive(false);
        go->transform()->SetPosition({x, Relief(x, z) + 0.05f, z});
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.6f;
        capsule->center = {0, 0.8f, 0};
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->freezeRotation = true;
        go->SetActive(true);
        bodies.push_back(rb);
        float a = angle(random);
        headings.emplace_back(std::cos(a) * 2.0f, 0, std::sin(a) * 2.0f);
    }
    const uint32_t ground = engine::Layers::GetMask({"Pathfinding"});
    auto step = [&](int frame) {
        for (size_t k = 0; k < bodies.size(); ++k) {
            glm::vec3 heading = (frame / 50) % 2 ? -headings[k] : headings[k];  // turn back every second
            bodies[k]->SetVelocity({heading.x, bodies[k]->velocity().y, heading.z});
        }
        engine::RaycastHit hit;
        int found = 0;
        for (engine::Rigidbody* rb : bodies)
            found += physics.Raycast(rb->position() + glm::vec3(0, 20, 0), glm::vec3(0, -1, 0), 30.0f, ground,
                                     hit);
        physics.Step(0.02f);
        return found;
    };
    int frame = 0;
    for (; frame < 100; ++frame) step(frame);  // let the crowd settle on the ground
    std::vector<double> seconds;
    int64_t hits = 0, casts = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        hits += step(frame++);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        casts += 120;
    }
    if (hits != casts) state.SkipWithError("a runner's ground ray missed");
    ReportPercentiles(state, seconds);
}
BENCHMARK(BM_PhysicsStep120Bodies120Rays)->Unit(benchmark::kMicrosecond);

}  // namespace
