#pragma once
// A particle system simulated on the CPU: particles leave the object in a cone around its
// up axis (from a disc of `radius`), fall with gravity, slow with drag, and change size and
// colour over their lives. They come from a steady emission rate and timed bursts over a
// cycle of `duration` seconds (repeated when `loop`), or from Emit(n) at any moment. The
// renderer draws particles(); nothing here draws.
// Particles live in world space (they stay behind when the object moves) unless
// worldSpace is false; the object's scale (its x) scales the start size, speed and radius
// of new particles. Steps once a frame after Update, in game time (or unscaled time).
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};  // world units, in world or object space
    glm::vec3 velocity{0.0f};  // world units per second
    Color color;               // current: start colour × colour over life
    float size = 1;            // current: start size × size over life
    float startSize = 1;
    float age = 0;       // seconds
    float lifetime = 1;  // seconds
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    template <class R>
    static void Reflect(R& r) {
        r.Field("time", &ParticleBurst::time);
        r.Field("count", &ParticleBurst::count);
    }
};

// Keys over a particle's life (time 0 at birth, 1 at death), linearly interpolated.
struct ParticleSizeKey {
    float time = 0;
    float size = 1;  // factor of the start size
    template <class R>
    static void Reflect(R& r) {
        r.Field("time", &ParticleSizeKey::time);
        r.Field("size", &ParticleSizeKey::size);
    }
};

struct ParticleColorKey {
    float time = 0;
    Color color{1, 1, 1, 1};  // multiplies the start colour
    template <class R>
    static void Reflect(R& r) {
        r.Field("time", &ParticleColorKey::time);
        r.Field("color", &ParticleColorKey::color);
    }
};

class ParticleSystem final : public Component {
public:
    static constexpr float kGravity = 9.81f;  // world units per second², at gravityModifier 1

    float duration = 1;  // seconds of one emission cycle
    bool loop = false;
    bool playOnAwake = true;       // play whenever the system becomes enabled
    float startDelay = 0;          // seconds before the first cycle
    float startLifetime = 1;       // seconds
    float lifetimeRandomness = 0;  // 0..1: a particle lives startLifetime × (1 − r × random 0..1)
    float startSpeed = 5;
    float speedRandomness = 0;  // 0..1, as for the lifetime
    float startSize = 1;
    float sizeRandomness = 0;  // 0..1, as for the lifetime
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;
    float drag = 0;           // fraction of the velocity lost per second
    float emissionRate = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    float coneAngle = 25;  // degrees from the up axis; 0 straight up, 180 every way
    float radius = 0;
    bool worldSpace = true;
    bool unscaledTime = false;
    std::vector<ParticleSizeKey> sizeOverLifetime;    // none: constant
    std::vector<ParticleColorKey> colorOverLifetime;  // none: constant
    int seed = 0;                                     // 0: each system picks its own

    template <class R>
    static void Reflect(R& r) {
        r.Field("duration", &ParticleSystem::duration);
        r.Field("loop", &ParticleSystem::loop);
        r.Field("playOnAwake", &ParticleSystem::playOnAwake);
        r.Field("startDelay", &ParticleSystem::startDelay);
        r.Field("startLifetime", &ParticleSystem::startLifetime);
        r.Field("lifetimeRandomness", &ParticleSystem::lifetimeRandomness);
        r.Field("startSpeed", &ParticleSystem::startSpeed);
        r.Field("speedRandomness", &ParticleSystem::speedRandomness);
        r.Field("startSize", &ParticleSystem::startSize);
        r.Field("sizeRandomness", &ParticleSystem::sizeRandomness);
        r.Field("startColor", &ParticleSystem::startColor);
        r.Field("gravityModifier", &ParticleSystem::gravityModifier);
        r.Field("drag", &ParticleSystem::drag);
        r.Field("emissionRate", &ParticleSystem::emissionRate);
        r.Field("bursts", &ParticleSystem::bursts);
        r.Field("maxParticles", &ParticleSystem::maxParticles);
        r.Field("coneAngle", &ParticleSystem::coneAngle);
        r.Field("radius", &ParticleSystem::radius);
        r.Field("worldSpace", &ParticleSystem::worldSpace);
        r.Field("unscaledTime", &ParticleSystem::unscaledTime);
        r.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
        r.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
        r.Field("seed", &ParticleSystem::seed);
        r.Method("Play", &ParticleSystem::Play);
        r.Method("Stop", &ParticleSystem::Stop);
        r.Method("Clear", &ParticleSystem::Clear);
    }

    // Starts a new emission cycle (after startDelay); live particles stay.
    void Play();
    // Makes the room a cycle needs (Play does it too): called ahead, at a pool's preload,
    // the first play allocates nothing.
    void ReserveForCycle();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void StopAndClear();
    void Clear();
    // Emits `count` particles at once, playing or not (up to maxParticles alive).
    void Emit(int count);
    // Steps emission and particles by `seconds`; the frame loop does it every frame.
    void Simulate(float seconds);

    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // The live particles, oldest first; valid until the next step.
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle (negative during the start delay).
    double cycleTime() const { return cycleTime_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void EmitOne();
    float Random01();
    float SizeAt(float lifeFraction) const;
    Color ColorAt(float lifeFraction) const;

    std::vector<Particle> particles_;
    std::vector<bool> burstsFired_;
    std::mt19937 random_;
    bool seeded_ = false;
    bool emitting_ = false;
    double cycleTime_ = 0;        // double: a float sum of frame times drifts off the burst times
    double pendingEmission_ = 0;  // fraction of a particle carried to the next step
};

}  // namespace engine
