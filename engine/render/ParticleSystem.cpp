/*
 * Simulates a particle emitter on the CPU and registers it with the Renderer while the component
 * is enabled. Play rewinds the cycle clock, then LateUpdate calls Simulate once a frame, which
 * ages and moves the live particles before adding new ones from the steady rate and the bursts.
 * New particles are created in EmitOne, whose random draws come from one seeded generator. Stop
 * only ends emission, so live particles finish their lives, while StopAndClear drops them at once.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

ENGINE_REGISTER_TYPE(ParticleSystem);

namespace {
constexpr float kPi = 3.14159265358979f;

// Linear interpolation through keys sorted by time; outside them the end values hold.
template <class Key, class V, class Get>
V Interpolate(const std::vector<Key>& keys, float t, V none, Get get) {
    // Without keys the curve is `none`; SizeAt and ColorAt pass 1, which leaves the start value
    // unchanged.
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Two keys at the same time make a step: that time itself takes the earlier key, anything
        // just after it starts from the later one.
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            V a = get(keys[i - 1]), b = get(keys[i]);
            return a + (b - a) * u;
        }
    }
    return get(keys.back());
}
}  // namespace

float ParticleSystem::Random01() {
    // Seeded at the first draw and not again by Play, so a replay continues the random sequence; a
    // seed of 0 falls back to the instance id.
    if (!seeded_) {
        random_.seed(static_cast<uint32_t>(seed != 0 ? seed : InstanceId()));
        seeded_ = true;
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

float ParticleSystem::SizeAt(float f) const {
    return Interpolate(sizeOverLifetime, f, 1.0f, [](const ParticleSizeKey& k) { return k.size; });
}

Color ParticleSystem::ColorAt(float f) const {
    glm::vec4 c = Interpolate(colorOverLifetime, f, glm::vec4(1.0f),
                              [](const ParticleColorKey& k) { return k.color.ToVec4(); });
    glm::vec4 s = startColor.ToVec4() * c;
    return {s.x, s.y, s.z, s.w};
}

void ParticleSystem::Play() {
    emitting_ = true;
    // Negative clock values are the start delay: Simulate emits nothing until the clock reaches 0.
    cycleTime_ = -std::max(0.0, static_cast<double>(startDelay));
    pendingEmission_ = 0;
    ReserveForCycle();
    // One flag per burst, which Simulate indexes by the burst's position in the list.
    burstsFired_.assign(bursts.size(), false);
}

void ParticleSystem::ReserveForCycle() {
    burstsFired_.reserve(bursts.size());
    // Room for one cycle's particles at once, so that emitting does not grow the list step
    // by step.
    double peak = 1 + std::max(0.0f, emissionRate) * std::max(0.0f, startLifetime);
    for (const ParticleBurst& b : bursts) peak += std::max(0, b.count);
    particles_.reserve(size_t(std::min<double>(peak, std::max(0, maxParticles))));
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // The cap drops the surplus, it is not emitted later.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    const Transform* t = transform();
    const float scale = std::abs(t->lossyScale().x);
    // A direction in the cone: cos θ uniform between cos(angle) and 1 covers the cap evenly.
    const float angle = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    const float cosTheta = 1 - Random01() * (1 - std::cos(angle));
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = 2 * kPi * Random01();
    glm::vec3 direction(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at half the
    // radius.
    const float ring = radius * scale * std::sqrt(Random01()), ringAngle = 2 * kPi * Random01();
    glm::vec3 offset(ring * std::cos(ringAngle), 0, ring * std::sin(ringAngle));

    Particle p;
    auto vary = [this](float value, float randomness) {
        // Randomness only lowers a value: 4 with randomness 0.5 gives 2 to 4.
        return value * (1 - std::clamp(randomness, 0.0f, 1.0f) * Random01());
    };
    const float speed = vary(startSpeed, speedRandomness) * scale;
    if (worldSpace) {
        glm::quat rotation = t->rotation();
        p.position = t->position() + rotation * offset;
        p.velocity = rotation * direction * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    p.startSize = vary(startSize, sizeRandomness) * scale;
    p.size = p.startSize * SizeAt(0);
    p.color = ColorAt(0);
    // Kept above zero because Simulate divides by it.
    p.lifetime = std::max(1e-4f, vary(startLifetime, lifetimeRandomness));
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0 || !std::isfinite(seconds)) return;
    // Live particles move first; those emitted in this step start from their birth values.
    glm::vec3 gravity(0, -kGravity * gravityModifier, 0);
    // Local particles live in the object's unrotated frame, so world-down gravity is turned into
    // that frame.
    if (!worldSpace) gravity = glm::inverse(transform()->rotation()) * gravity;
    // Clamped so that strong drag or a long step stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1 - drag * seconds);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity = (p.velocity + gravity * seconds) * keep;
        p.position += p.velocity * seconds;
        const float life = std::min(1.0f, p.age / p.lifetime);
        p.size = p.startSize * SizeAt(life);
        p.color = ColorAt(life);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        const double before = cycleTime_;
        cycleTime_ += seconds;
        if (cycleTime_ >= 0) {
            // Emission counts only the part of the step after the start delay.
            const double end = loop ? cycleTime_ : std::min(cycleTime_, static_cast<double>(duration));
            // The fraction carries over: 10 a second over 0.25 s gives 2.5, so 2 are emitted and
            // 0.5 waits.
            pendingEmission_ += std::max(0.0f, emissionRate) * std::max(0.0, end - std::max(0.0, before));
            // Frame times summed in floats fall a hair short of whole particles.
            int count = static_cast<int>(pendingEmission_ + 1e-6);
            pendingEmission_ -= count;
            Emit(count);
            for (size_t i = 0; i < bursts.size(); ++i)
                if (!burstsFired_[i] && cycleTime_ >= bursts[i].time) {
                    burstsFired_[i] = true;
                    Emit(bursts[i].count);
                }
            if (cycleTime_ >= duration) {
                if (loop && duration > 0) {
                    // Keeps the overshoot so the rhythm does not drift: 2.1 in a cycle of 2 goes
                    // on from 0.1.
                    cycleTime_ = std::fmod(cycleTime_, static_cast<double>(duration));
                    burstsFired_.assign(bursts.size(), false);
                } else {
                    emitting_ = false;
                }
            }
        }
    }
}

void ParticleSystem::OnEnable() {
    GetEngine().Get<Renderer>().Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    StopAndClear();
    GetEngine().Get<Renderer>().Remove(this);
}

void ParticleSystem::LateUpdate() { Simulate(unscaledTime ? Time().unscaledDeltaTime : Time().deltaTime); }

}  // namespace engine
