#pragma once
// The instruments the game's sounds are played on: each returns one mono note at kRate,
// shaped by its own envelope and ending in silence.
#include <cstdint>
#include <vector>

namespace sounds {

// FM bell: inharmonic partials that fade faster than the fundamental.
std::vector<float> Bell(float hz, float seconds, float brightness = 1);
// Plucked string (Karplus–Strong): bright attack, mellowing decay.
std::vector<float> Pluck(float hz, float seconds, uint32_t seed, float brightness = 0.5f);
// Soft pad: three detuned saws through a gentle low-pass, slow attack and release.
std::vector<float> Pad(float hz, float seconds, float cutoffHz = 1800);
// Round bass: triangle and sine under a short low-passed saw bite.
std::vector<float> Bass(float hz, float seconds);
// Brass-like lead: saw and square through a low-pass that opens with each note; optional
// vibrato (semitones) after a delay and a bend (semitones) over the last half.
std::vector<float> Lead(float hz, float seconds, float vibrato = 0, float bend = 0);
// Drum sounds.
std::vector<float> Kick(float seconds = 0.35f, float fromHz = 140, float toHz = 48);
std::vector<float> Hat(float seconds, uint32_t seed);
std::vector<float> Snap(float seconds, uint32_t seed);

}  // namespace sounds
