#pragma once
// Building blocks for synthesising the game's sounds offline: a stereo buffer, oscillators,
// envelopes, noise, filters and a small reverb. Times in seconds, frequencies in Hz.
#include <cmath>
#include <cstdint>
#include <vector>

namespace sounds {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr int kRate = 48000;

inline int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// Stereo audio at kRate, grown as sounds are added past its end.
struct Buffer {
    std::vector<float> left, right;
    int frames() const { return static_cast<int>(left.size()); }
    void Resize(int frames) {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
    // Adds a mono signal at `start` seconds, panned (-1 left … 1 right, constant power).
    void Add(const std::vector<float>& mono, float start, float gain = 1, float pan = 0);
    void Add(const Buffer& other, float start, float gain = 1);
    void Scale(float gain);
    float Peak() const;
    // Scales so that the loudest sample reaches `db` below full scale.
    void NormalizeTo(float db);
    // Folds everything past `frames` onto the start (a loop's reverb tail rings into its
    // beginning) and cuts the buffer to `frames`.
    void WrapTail(int frames);
    // Cuts the quiet end (below `db`), fading the last 10 ms of what is kept.
    void TrimTail(float db = -66);
    std::vector<float> Interleaved() const;
    // Both sides become their average.
    void MakeMono();
};

// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// Band-limited sawtooth and square (polyBLEP), with a phase that follows a changing pitch.
class Oscillator {
public:
    explicit Oscillator(float phase = 0) : phase_(phase) {}
    float Saw(float hz);
    float Square(float hz, float width = 0.5f);
    float Triangle(float hz);
    float Sine(float hz);

private:
    float Advance(float hz);
    float phase_;
    float triangleState_ = 0;
};

// Topology-preserving state-variable filter: stable however the cutoff moves.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out Process(float in, float cutoffHz, float resonance /* 0.5 gentle … 10 sharp */);
    float Low(float in, float hz, float q = 0.707f) { return Process(in, hz, q).low; }
    float Band(float in, float hz, float q = 1) { return Process(in, hz, q).band; }
    float High(float in, float hz, float q = 0.707f) { return Process(in, hz, q).high; }

private:
    float ic1_ = 0, ic2_ = 0;
};

// Attack-decay-sustain-release level at time t of a note held for `hold` seconds.
float Adsr(float t, float attack, float decay, float sustain, float release, float hold);
// A quick rise then an exponential fall with time constant `tau`.
float Percussive(float t, float attack, float tau);

// A stereo Schroeder–Moorer reverb (parallel damped combs, then allpasses).
void AddReverb(Buffer& buffer, float wet, float roomSize = 0.8f, float damping = 0.4f);

}  // namespace sounds
