/*
 * Synthesises one note per call: each function sizes its buffer with Frames and fills it sample by
 * sample from sines, oscillators, noise or a delay line, shaped by an envelope. Generators and
 * filters are locals, so no state passes between notes. For Pad, Bass and Lead, seconds is the
 * held time and the release is added to the buffer; for the others it is the whole length.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "Synth.h"

namespace sounds {

std::vector<float> Bell(float hz, float seconds, float brightness) {
    std::vector<float> out(Frames(seconds));
    const float ratio = 3.5f;  // modulator above the carrier: a glassy, bell-like spectrum
    // High notes get a smaller index so that their sidebands stay below the Nyquist limit.
    const float limit = std::min(1.0f, 1200.0f / hz);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The index has its own 0.12 s decay, so a long note drifts towards a plain sine. At 2400
        // Hz and brightness 1, limit is 0.5 and the index starts at 1.1.
        float index = brightness * limit * 2.2f * std::exp(-t / 0.12f);
        float mod = std::sin(2 * kPi * hz * ratio * t);
        float body = std::sin(2 * kPi * hz * t + index * mod);
        float shimmer = 0.25f * std::sin(2 * kPi * hz * 2.01f * t) * std::exp(-t / 0.09f);
        out[i] = (body + shimmer) * Percussive(t, 0.002f, seconds / 4) * 0.5f;
    }
    return out;
}

std::vector<float> Pluck(float hz, float seconds, uint32_t seed, float brightness) {
    std::vector<float> out(Frames(seconds));
    // One pass through the delay line is one cycle, so its length sets the pitch. The floor of 2
    // keeps the line from being empty for very high notes, which the modulo below relies on.
    const int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
    std::vector<float> line(period);
    Noise noise(seed);
    Svf shape;
    // The initial burst sets the tone: low-passed noise gives a softer, nylon-like pluck.
    for (float& s : line) s = shape.Low(noise.Next(), 800 + 6000 * brightness);
    size_t pos = 0;
    float last = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float current = line[pos];
        // Averaging neighbouring samples wears down high partials faster than low ones on each
        // pass; 0.996 makes the low ones fade too.
        float averaged = 0.996f * 0.5f * (current + last);
        last = current;
        line[pos] = averaged;
        pos = (pos + 1) % line.size();
        float t = static_cast<float>(i) / kRate;
        out[i] = current * 0.7f * std::min(1.0f, (seconds - t) / 0.03f);  // no click at a cut note
    }
    return out;
}

std::vector<float> Pad(float hz, float seconds, float cutoffHz) {
    const float release = 0.6f;
    std::vector<float> out(Frames(seconds + release));
    Oscillator a(0.0f), b(0.33f), c(0.71f);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float lfo = 1 + 0.15f * std::sin(2 * kPi * 0.3f * t);
        // The first two saws beat slowly against each other: at 440 Hz they are about 3.5 Hz
        // apart.
        float v = a.Saw(hz * 0.996f) + b.Saw(hz * 1.004f) + 0.5f * c.Saw(hz * 2.002f);
        out[i] = filter.Low(v, cutoffHz * lfo, 0.6f) * Adsr(t, 0.25f, 0.4f, 0.7f, release, seconds) * 0.18f;
    }
    return out;
}

std::vector<float> Bass(float hz, float seconds) {
    const float release = 0.06f;
    std::vector<float> out(Frames(seconds + release));
    Oscillator tri, sub, bite;
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = Adsr(t, 0.005f, 0.15f, 0.6f, release, seconds);
        // Only the saw is filtered; its cutoff falls from 2100 Hz towards 300 Hz, so the bite
        // dulls soon after the attack.
        float saw = filter.Low(bite.Saw(hz), 300 + 1800 * std::exp(-t / 0.05f), 0.9f);
        out[i] = (0.6f * tri.Triangle(hz) + 0.5f * sub.Sine(hz * 0.5f) + 0.35f * saw) * env * 0.6f;
    }
    return out;
}

std::vector<float> Lead(float hz, float seconds, float vibrato, float bend) {
    const float release = 0.12f;
    std::vector<float> out(Frames(seconds + release));
    Oscillator saw, square(0.25f);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float semis = 0;
        if (vibrato > 0 && t > 0.15f)
            semis += vibrato * std::min(1.0f, (t - 0.15f) / 0.2f) * std::sin(2 * kPi * 5.5f * t);
        // Squaring makes the bend start gently: three quarters through the note, a bend of -1.5
        // has reached -0.375 semitones. The clamp holds the full bend through the release.
        if (bend != 0 && t > seconds / 2)
            semis += bend * std::pow(std::min(1.0f, (t - seconds / 2) / (seconds / 2)), 2.0f);
        float f = hz * std::pow(2.0f, semis / 12);
        float env = Adsr(t, 0.02f, 0.2f, 0.75f, release, seconds);
        float cutoff = f * (1.5f + 5.0f * std::exp(-t / 0.12f)) * (0.6f + 0.4f * env);
        float v = 0.7f * saw.Saw(f) + 0.3f * square.Square(f * 1.003f);
        out[i] = filter.Low(v, cutoff, 1.2f) * env * 0.45f;
    }
    return out;
}

std::vector<float> Kick(float seconds, float fromHz, float toHz) {
    std::vector<float> out(Frames(seconds));
    Oscillator body;
    Noise click(7);
    Svf clickFilter;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // With the defaults the pitch falls from 140 Hz to about 82 Hz after 40 ms, heading for
        // 48.
        float f = toHz + (fromHz - toHz) * std::exp(-t / 0.04f);
        float v = body.Sine(f) * Percussive(t, 0.001f, seconds / 3.5f);
        v += clickFilter.Band(click.Next(), 3000, 0.8f) * Percussive(t, 0.0005f, 0.004f) * 0.5f;
        // tanh rounds off the peaks where body and click add up, and keeps the output within 0.8
        // either way.
        out[i] = std::tanh(1.5f * v) * 0.8f;
    }
    return out;
}

std::vector<float> Hat(float seconds, uint32_t seed) {
    std::vector<float> out(Frames(seconds));
    Noise noise(seed);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        out[i] = filter.High(noise.Next(), 7000, 0.8f) * Percussive(t, 0.001f, seconds / 4) * 0.35f;
    }
    return out;
}

std::vector<float> Snap(float seconds, uint32_t seed) {
    std::vector<float> out(Frames(seconds));
    Noise noise(seed);
    Svf filter;
    Oscillator tone;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Noise and tone share this envelope, so they fade together.
        float env = Percussive(t, 0.001f, seconds / 5);
        out[i] = (filter.Band(noise.Next(), 1900, 1.4f) * 0.9f + tone.Sine(330) * 0.3f) * env * 0.5f;
    }
    return out;
}

}  // namespace sounds
