/*
 * Builds finished stereo audio out of small signal pieces. Oscillator, Svf and Noise carry state
 * from one sample to the next, so an instance serves one voice and is called once per sample in
 * time order, while the envelopes depend on t alone. The samples made this way are mixed into a
 * Buffer, whose two sides grow and shrink together so that one frame index serves both. Reverb,
 * folding, trimming and scaling then change the whole buffer in place. AddReverb lengthens it, so
 * a loop is folded with WrapTail after the reverb, not before.
 */
#include "Synth.h"

#include <algorithm>
#include <array>

namespace sounds {

void Buffer::Add(const std::vector<float>& mono, float start, float gain, float pan) {
    const int at = Frames(start);
    if (at < 0) return;
    if (at + static_cast<int>(mono.size()) > frames()) Resize(at + static_cast<int>(mono.size()));
    // Pan -1..1 becomes an angle of 0..π/2, and cos² + sin² = 1 keeps the power constant. The
    // factor √2 makes the centre neutral: at pan 0 both sides get 0.707 × 1.414 = 1 times the
    // gain, and at -1 the left gets 1.414 and the right 0.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kPi / 4;
    const float gl = gain * std::cos(angle) * std::sqrt(2.0f), gr = gain * std::sin(angle) * std::sqrt(2.0f);
    for (size_t i = 0; i < mono.size(); ++i) {
        left[at + i] += mono[i] * gl;
        right[at + i] += mono[i] * gr;
    }
}

void Buffer::Add(const Buffer& other, float start, float gain) {
    const int at = Frames(start);
    if (at + other.frames() > frames()) Resize(at + other.frames());
    for (int i = 0; i < other.frames(); ++i) {
        left[at + i] += other.left[i] * gain;
        right[at + i] += other.right[i] * gain;
    }
}

void Buffer::Scale(float gain) {
    for (float& s : left) s *= gain;
    for (float& s : right) s *= gain;
}

float Buffer::Peak() const {
    float peak = 0;
    for (float s : left) peak = std::max(peak, std::abs(s));
    for (float s : right) peak = std::max(peak, std::abs(s));
    return peak;
}

void Buffer::NormalizeTo(float db) {
    float peak = Peak();
    // A silent or empty buffer has peak 0 and is left as it is, which avoids a division by zero.
    if (peak > 0) Scale(DbToGain(db) / peak);
}

void Buffer::WrapTail(int length) {
    for (int i = length; i < frames(); ++i) {
        // The modulo lets a tail longer than the loop wrap several times: with length 4, frame 9
        // lands on frame 1. Only frames below the length are written, so no source frame changes
        // before it is read.
        left[i % length] += left[i];
        right[i % length] += right[i];
    }
    left.resize(length);
    right.resize(length);
}

void Buffer::TrimTail(float db) {
    const float floor = DbToGain(db);
    // The end moves back only while both sides are quiet, so a tail ringing on one side keeps the
    // other. An all-quiet buffer becomes empty.
    int end = frames();
    while (end > 0 && std::abs(left[end - 1]) < floor && std::abs(right[end - 1]) < floor) --end;
    // A short fade over what is kept of the tail avoids a step at the very end.
    const int fade = std::min(end, Frames(0.01f));
    for (int i = 0; i < fade; ++i) {
        // Counted from the end: the last sample gets 0 and the gain rises towards 1 further in.
        float g = static_cast<float>(i) / fade;
        left[end - 1 - i] *= g;
        right[end - 1 - i] *= g;
    }
    left.resize(end);
    right.resize(end);
}

std::vector<float> Buffer::Interleaved() const {
    std::vector<float> out(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return out;
}

void Buffer::MakeMono() {
    for (size_t i = 0; i < left.size(); ++i) left[i] = right[i] = 0.5f * (left[i] + right[i]);
}

namespace {
// Smooths the step of a naive waveform at a phase wrap, which would otherwise alias.
float PolyBlep(float t, float dt) {
    // t is the phase and dt its step per sample. The result is nonzero only within one step of the
    // wrap, nearing +1 just before it and starting at -1 just after.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
}  // namespace

float Oscillator::Advance(float hz) {
    // At most half a cycle per sample, so subtracting 1 once is enough to wrap the phase.
    float dt = std::clamp(hz / kRate, 0.0f, 0.5f);
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    return dt;
}

float Oscillator::Saw(float hz) {
    float dt = std::clamp(hz / kRate, 1e-6f, 0.5f);
    float v = 2 * phase_ - 1 - PolyBlep(phase_, dt);
    Advance(hz);
    return v;
}

float Oscillator::Square(float hz, float width) {
    float dt = std::clamp(hz / kRate, 1e-6f, 0.5f);
    float v = phase_ < width ? 1.0f : -1.0f;
    v += PolyBlep(phase_, dt);
    // The wave rises at phase 0 and falls at `width`. Shifting the phase puts the fall at 0 for
    // PolyBlep: phase 0.5 with width 0.5 gives fmod(1, 1) = 0.
    v -= PolyBlep(std::fmod(phase_ + 1 - width, 1.0f), dt);
    Advance(hz);
    return v;
}

float Oscillator::Triangle(float hz) {
    float v = 4 * std::abs(phase_ - 0.5f) - 1;
    Advance(hz);
    return v;
}

float Oscillator::Sine(float hz) {
    float v = std::sin(2 * kPi * phase_);
    Advance(hz);
    return v;
}

Svf::Out Svf::Process(float in, float cutoffHz, float resonance) {
    // The tangent runs to infinity at half the sample rate, so the cutoff is held to 0.45 of the
    // rate, 21600 Hz.
    float g = std::tan(kPi * std::clamp(cutoffHz, 10.0f, 0.45f * kRate) / kRate);
    float k = 1.0f / std::max(resonance, 0.05f);
    float a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    float v3 = in - ic2_;
    float v1 = a1 * ic1_ + a2 * v3;
    float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // Both integrator states are updated only after v1 and v2 have been worked out from the old
    // ones.
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, in - k * v1 - v2};
}

float Adsr(float t, float attack, float decay, float sustain, float release, float hold) {
    auto held = [&](float x) {
        if (x < attack) return x / attack;
        if (x < attack + decay) return 1 - (1 - sustain) * (x - attack) / decay;
        return sustain;
    };
    if (t < 0) return 0;
    if (t < hold) return held(t);
    // Release starts from the level reached at `hold`, even in mid-attack: attack 0.1 and hold
    // 0.05 release from 0.5, without a jump. Squaring r leaves a quarter of that level halfway
    // through.
    float r = 1 - (t - hold) / release;
    return r <= 0 ? 0 : held(hold) * r * r;
}

float Percussive(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

namespace {

class Comb {
public:
    explicit Comb(int size) : line_(size, 0.0f) {}
    float Process(float in, float feedback, float damp) {
        float out = line_[pos_];
        // A one-pole low-pass inside the feedback path, so high frequencies die away sooner than
        // low ones.
        store_ = out * (1 - damp) + store_ * damp;
        line_[pos_] = in + store_ * feedback;
        pos_ = (pos_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    size_t pos_ = 0;
    float store_ = 0;
};

class Allpass {
public:
    explicit Allpass(int size) : line_(size, 0.0f) {}
    float Process(float in) {
        float delayed = line_[pos_];
        line_[pos_] = in + delayed * 0.5f;
        pos_ = (pos_ + 1) % line_.size();
        return delayed - in;
    }

private:
    std::vector<float> line_;
    size_t pos_ = 0;
};

}  // namespace

void AddReverb(Buffer& buffer, float wet, float roomSize, float damping) {
    // Delay lengths of the classic design (tuned at 44.1 kHz), scaled to our rate; the
    // right channel's are a little longer so that the two sides decorrelate.
    constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
    constexpr int kSpread = 23;
    const float scale = kRate / 44100.0f;
    // Room size 0.8 gives 0.924. The feedback has to stay below 1 for the echoes to die away.
    const float feedback = roomSize * 0.28f + 0.7f;
    const float damp = damping * 0.4f;
    std::vector<Comb> combs[2];
    std::vector<Allpass> allpasses[2];
    for (int side = 0; side < 2; ++side) {
        for (int d : kCombs) combs[side].emplace_back(static_cast<int>((d + side * kSpread) * scale));
        for (int d : kAllpasses) allpasses[side].emplace_back(static_cast<int>((d + side * kSpread) * scale));
    }
    const int dry = buffer.frames();
    // The added silent frames give the combs time to ring out: 3 s at room size 0.8.
    buffer.Resize(dry + Frames(1.0f + 2.5f * roomSize));
    for (int i = 0; i < buffer.frames(); ++i) {
        float in = (buffer.left[i] + buffer.right[i]) * 0.015f;
        float out[2];
        for (int side = 0; side < 2; ++side) {
            float sum = 0;
            for (Comb& c : combs[side]) sum += c.Process(in, feedback, damp);
            for (Allpass& a : allpasses[side]) sum = a.Process(sum);
            out[side] = sum;
        }
        buffer.left[i] += out[0] * wet;
        buffer.right[i] += out[1] * wet;
    }
}

}  // namespace sounds
