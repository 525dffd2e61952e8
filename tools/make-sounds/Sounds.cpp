#include "Sounds.h"

#include <cmath>

#include "Instruments.h"
#include "Synth.h"

namespace sounds {
namespace {

// A chord's notes (MIDI numbers) and its bass root.
struct Chord {
    int root;
    int tones[3];
};

// A soft wet stroke: two layers of band-passed noise sweeping up and back, with a slight
// flutter, like bristles dragged over a surface.
Buffer Brush() {
    const float length = 0.24f;
    std::vector<float> out(Frames(length));
    Noise noise(11), flutterNoise(12);
    Svf low, high, flutter;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate, x = t / length;
        float hump = std::pow(std::sin(kPi * x), 1.6f);
        float sweep = std::sin(kPi * std::min(1.0f, x * 1.2f));
        float grain = 0.75f + 0.5f * flutter.Low(flutterNoise.Next(), 35, 0.7f) * 4;
        float n = noise.Next();
        float v = low.Band(n, 600 + 1600 * sweep, 1.3f) + 0.5f * high.Band(n, 2500 + 2500 * sweep, 2.0f);
        out[i] = v * hump * grain;
    }
    Buffer b;
    b.Add(out, 0);
    return b;
}

// Two quick bell notes a fourth apart, a touch of room.
Buffer Coin() {
    Buffer b;
    b.Add(Bell(NoteHz(83), 0.25f, 1.2f), 0, 0.8f);
    b.Add(Bell(NoteHz(88), 0.55f, 1.0f), 0.07f, 1.0f);
    b.Add(Pluck(NoteHz(100), 0.12f, 3, 1), 0.07f, 0.15f);
    AddReverb(b, 0.12f, 0.35f);
    return b;
}

// A rising arpeggio closing on a held chord, with a few high sparkles.
Buffer CoinDone() {
    Buffer b;
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        b.Add(Bell(NoteHz(notes[i]), i == 3 ? 1.1f : 0.6f), 0.07f * i, 0.8f, -0.4f + 0.27f * i);
    const int sparkles[] = {103, 100, 108};
    for (int i = 0; i < 3; ++i)
        b.Add(Bell(NoteHz(sparkles[i]), 0.3f, 0.6f), 0.26f + 0.06f * i, 0.2f, i % 2 ? 0.6f : -0.6f);
    for (int tone : {60, 64, 67}) b.Add(Pad(NoteHz(tone), 0.45f, 2500), 0.21f, 0.5f);
    AddReverb(b, 0.3f, 0.6f);
    return b;
}

// A short fanfare: three pick-up notes, a held tonic, a turn and a final high third over
// a major chord, with drums on the strong notes and bells trailing off.
Buffer Win() {
    Buffer b;
    const struct {
        int note;
        float at, length;
    } melody[] = {{67, 0, 0.09f},    {67, 0.12f, 0.09f}, {67, 0.24f, 0.09f}, {72, 0.36f, 0.45f},
                  {67, 0.9f, 0.13f}, {72, 1.08f, 0.13f}, {76, 1.26f, 0.9f}};
    for (const auto& n : melody) {
        b.Add(Lead(NoteHz(n.note), n.length, n.length > 0.5f ? 0.25f : 0), n.at, 0.9f, -0.1f);
        if (n.at >= 0.36f) b.Add(Lead(NoteHz(n.note - (n.note == 76 ? 4 : 5)), n.length), n.at, 0.5f, 0.25f);
    }
    for (int tone : {60, 64, 67, 72}) b.Add(Pad(NoteHz(tone), 1.6f, 2200), 0.36f, 0.6f);
    b.Add(Bass(NoteHz(48), 0.5f), 0.36f);
    b.Add(Bass(NoteHz(43), 0.3f), 0.9f);
    b.Add(Bass(NoteHz(48), 0.9f), 1.26f);
    for (float at : {0.36f, 1.26f}) b.Add(Kick(0.4f, 120, 45), at, 0.8f);
    for (int i = 0; i < 6; ++i) b.Add(Snap(0.08f, 20 + i), 0.9f + 0.06f * i, 0.15f + 0.05f * i);
    const int bells[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        b.Add(Bell(NoteHz(bells[i]), 0.8f, 0.7f), 1.3f + 0.08f * i, 0.35f, i % 2 ? 0.5f : -0.5f);
    AddReverb(b, 0.3f, 0.7f);
    return b;
}

// A descending chromatic "wah wah wah waaah", the last note wobbling and sagging, over a
// dark minor chord.
Buffer Lose() {
    Buffer b;
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) b.Add(Lead(NoteHz(notes[i]), 0.34f, 0.1f), 0.42f * i, 0.9f);
    b.Add(Lead(NoteHz(64), 1.0f, 0.45f, -1.5f), 1.26f, 1.0f);
    for (int tone : {52, 55, 59}) b.Add(Pad(NoteHz(tone), 1.0f, 900), 1.26f, 0.55f);
    b.Add(Bass(NoteHz(40), 1.0f), 1.26f, 0.8f);
    AddReverb(b, 0.25f, 0.6f, 0.6f);
    return b;
}

// A punch with a slash and a growl: a pitch-dropping thump, a falling burst of noise and
// a distorted low saw.
Buffer EnemyAttack() {
    const float length = 0.42f;
    std::vector<float> slash(Frames(length)), growl(Frames(length));
    Noise noise(31);
    Svf slashFilter, growlFilter;
    Oscillator saw, saw2(0.5f);
    for (size_t i = 0; i < slash.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        slash[i] = slashFilter.Band(noise.Next(), 800 + 3200 * std::exp(-t / 0.04f), 1.5f) *
                   Percussive(t, 0.003f, 0.035f);
        float f = 70 + 50 * std::exp(-t / 0.12f);
        float v = saw.Saw(f) + saw2.Saw(f * 1.01f);
        growl[i] =
            std::tanh(3 * growlFilter.Low(v, 900, 1.5f)) * Adsr(t, 0.02f, 0.1f, 0.6f, 0.15f, 0.25f) * 0.45f;
    }
    Buffer b;
    b.Add(Kick(0.3f, 200, 45), 0, 0.9f);
    b.Add(slash, 0.01f, 0.9f);
    b.Add(growl, 0.04f, 1.0f);
    AddReverb(b, 0.08f, 0.3f);
    return b;
}

// A shimmering rise: bells climbing a pentatonic scale across the stereo field over an
// opening noise swell, landing on a wide chord with a soft low thump.
Buffer IslandReveal() {
    Buffer b;
    const int notes[] = {72, 74, 76, 79, 81, 84, 86, 88, 91};
    for (int i = 0; i < 9; ++i)
        b.Add(Bell(NoteHz(notes[i]), 0.8f, 0.8f), 0.06f * i, 0.45f, -0.6f + 0.15f * i);
    const float swellLength = 0.8f;
    std::vector<float> swell(Frames(swellLength));
    Noise noise(41);
    Svf filter;
    for (size_t i = 0; i < swell.size(); ++i) {
        float x = static_cast<float>(i) / swell.size();
        swell[i] = filter.Band(noise.Next(), 300 + 4700 * x * x, 2.5f) * std::sin(kPi * x) * 0.5f;
    }
    b.Add(swell, 0);
    for (int tone : {60, 64, 67, 74}) b.Add(Pad(NoteHz(tone), 0.8f, 3000), 0.5f, 0.5f);
    b.Add(Kick(0.5f, 90, 40), 0.52f, 0.5f);
    AddReverb(b, 0.4f, 0.8f);
    return b;
}

// Four bars at 100 beats per minute over C – Am – F – G: pad, bass, a plucked arpeggio,
// a bell melody and light drums. The reverb's tail rings on into the start, so the loop
// has no seam.
Buffer MusicLoop() {
    const float beat = 0.6f, bar = 4 * beat;
    const Chord chords[] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
    const struct {
        int note;
        float beat, beats;
    } melody[] = {{76, 0, 2}, {79, 2, 2},  {81, 4, 1.5f}, {79, 5.5f, 0.5f}, {76, 6, 2},
                  {77, 8, 2}, {81, 10, 2}, {79, 12, 1},   {74, 13, 1},      {71, 14, 2}};
    Buffer b;
    for (int c = 0; c < 4; ++c) {
        const Chord& chord = chords[c];
        const float start = c * bar;
        for (int tone : chord.tones) b.Add(Pad(NoteHz(tone), bar - 0.3f, 1500), start, 0.45f);
        const struct {
            float beat;
            int offset;
        } bass[] = {{0, 0}, {1.5f, 0}, {2, 7}, {3, 12}, {3.5f, 7}};
        for (const auto& n : bass)
            b.Add(Bass(NoteHz(chord.root + n.offset), 0.35f * beat), start + n.beat * beat, 0.7f);
        const int order[] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            int idx = order[i];
            int tone = idx < 3 ? chord.tones[idx] + 12 : chord.tones[0] + 24;
            b.Add(Pluck(NoteHz(tone), 0.5f, 100 + 8 * c + i, 0.45f), start + i * beat / 2, 0.35f, 0.35f);
        }
        for (int i = 0; i < 4; ++i) {
            float at = start + i * beat;
            if (i % 2 == 0)
                b.Add(Kick(0.3f), at, 0.55f);
            else
                b.Add(Snap(0.12f, 200 + 4 * c + i), at, 0.25f, -0.1f);
            b.Add(Hat(0.05f, 300 + 4 * c + i), at + beat / 2, 0.22f, 0.25f);
        }
    }
    for (const auto& n : melody)
        b.Add(Bell(NoteHz(n.note), n.beats * beat + 0.4f, 0.6f), n.beat * beat, 0.32f, -0.3f);
    AddReverb(b, 0.22f, 0.65f);
    b.WrapTail(Frames(4 * bar));
    return b;
}

// A steady loop of wet bristles for as long as a stroke lasts: band-passed noise whose
// colour drifts on cycles that fit the loop, the end cross-faded into the start so that it
// repeats without a seam. The game sets its level from the stroke's speed.
Buffer PaintLoop() {
    const float length = 1.6f, overlap = 0.2f;
    const int n = Frames(length), x = Frames(overlap);
    std::vector<float> s(n + x);
    Noise noise(51), flutterNoise(52);
    Svf low, high, flutter;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float drift = std::sin(2 * kPi * t / length * 2), drift2 = std::sin(2 * kPi * t / length * 5 + 1);
        float grain = 0.8f + 0.4f * flutter.Low(flutterNoise.Next(), 25, 0.7f) * 4;
        float v = noise.Next();
        s[i] =
            (low.Band(v, 900 + 350 * drift, 1.1f) + 0.45f * high.Band(v, 3200 + 900 * drift2, 1.8f)) * grain;
    }
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        if (i < x) {
            // Equal power: the two stretches of noise are unrelated.
            float g = static_cast<float>(i) / x;
            out[i] = s[i] * std::sqrt(g) + s[n + i] * std::sqrt(1 - g);
        } else {
            out[i] = s[i];
        }
    }
    Buffer b;
    b.Add(out, 0);
    return b;
}

// A dry rub: high, rough noise falling in pitch, like a wet cloth wiping paint away.
Buffer Erase() {
    const float length = 0.3f;
    std::vector<float> out(Frames(length));
    Noise noise(61);
    Svf band, low;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate, x = t / length;
        float env = std::pow(std::sin(kPi * std::min(1.0f, x * 1.3f)), 1.2f) * (1 - x);
        float v = noise.Next();
        out[i] = (band.Band(v, 4200 - 2600 * x, 2.2f) + 0.3f * low.Low(v, 500)) * env;
    }
    Buffer b;
    b.Add(out, 0);
    AddReverb(b, 0.06f, 0.2f);
    return b;
}

// A friendly "bloop": a sine that glides up a fifth, a plucked octave above it.
Buffer RunnerJoin() {
    const float length = 0.18f;
    std::vector<float> tone(Frames(length));
    Oscillator osc;
    for (size_t i = 0; i < tone.size(); ++i) {
        float t = static_cast<float>(i) / kRate, x = t / length;
        float hz = NoteHz(72) * std::pow(1.5f, std::min(1.0f, x * 2.5f));
        tone[i] = osc.Sine(hz) * Percussive(t, 0.004f, 0.06f);
    }
    Buffer b;
    b.Add(tone, 0);
    b.Add(Pluck(NoteHz(91), 0.2f, 71, 0.7f), 0.05f, 0.35f);
    AddReverb(b, 0.1f, 0.3f);
    return b;
}

// A sad little squeak that falls away, and a soft low bump under it.
Buffer RunnerDie() {
    const float length = 0.45f;
    std::vector<float> tone(Frames(length));
    Oscillator osc, osc2(0.3f);
    for (size_t i = 0; i < tone.size(); ++i) {
        float t = static_cast<float>(i) / kRate, x = t / length;
        float hz = NoteHz(79) * std::pow(0.5f, x * 1.4f) * (1 + 0.02f * std::sin(2 * kPi * 9 * t));
        tone[i] = (0.8f * osc.Triangle(hz) + 0.2f * osc2.Square(hz * 0.5f)) *
                  Adsr(t, 0.01f, 0.1f, 0.7f, 0.15f, 0.3f);
    }
    Buffer b;
    b.Add(tone, 0, 0.8f);
    b.Add(Kick(0.25f, 110, 50), 0.02f, 0.5f);
    AddReverb(b, 0.12f, 0.35f);
    return b;
}

// A splash: a burst of low noise with a bubbly tail of short rising sine chirps.
Buffer Splash() {
    const float length = 0.5f;
    std::vector<float> body(Frames(length));
    Noise noise(81);
    Svf filter;
    for (size_t i = 0; i < body.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        body[i] =
            filter.Band(noise.Next(), 700 + 1800 * std::exp(-t / 0.08f), 0.9f) * Percussive(t, 0.004f, 0.09f);
    }
    Buffer b;
    b.Add(body, 0);
    Noise jitter(82);
    for (int k = 0; k < 6; ++k) {
        const float at = 0.04f + 0.05f * k + 0.02f * jitter.Next(), chirp = 0.04f;
        std::vector<float> bubble(Frames(chirp));
        Oscillator osc;
        const float from = 500 + 120 * k + 100 * jitter.Next();
        for (size_t i = 0; i < bubble.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            bubble[i] = osc.Sine(from * (1 + 1.5f * t / chirp)) * Percussive(t, 0.002f, 0.012f);
        }
        b.Add(bubble, at, 0.35f - 0.04f * k, k % 2 ? 0.3f : -0.3f);
    }
    AddReverb(b, 0.1f, 0.3f);
    return b;
}

// An alarm: two sharp lead notes a tritone up over a growling saw — "you've been seen".
Buffer EnemySpot() {
    Buffer b;
    b.Add(Lead(NoteHz(74), 0.1f), 0, 0.8f);
    b.Add(Lead(NoteHz(80), 0.22f, 0.3f), 0.11f, 0.9f);
    b.Add(Bass(NoteHz(38), 0.3f), 0, 0.6f);
    b.Add(Snap(0.06f, 91), 0, 0.3f);
    AddReverb(b, 0.1f, 0.3f);
    return b;
}

// A gate shutting: a heavy thump and a low metallic clang.
Buffer GateHold() {
    Buffer b;
    b.Add(Kick(0.35f, 90, 40), 0, 0.9f);
    b.Add(Bell(NoteHz(45), 0.6f, 1.6f), 0.01f, 0.5f);
    b.Add(Bell(NoteHz(52), 0.4f, 1.2f), 0.01f, 0.25f);
    AddReverb(b, 0.15f, 0.4f);
    return b;
}

// A gate opening: a swell of noise rising into two bright bells.
Buffer GateOpen() {
    const float swellLength = 0.35f;
    std::vector<float> swell(Frames(swellLength));
    Noise noise(101);
    Svf filter;
    for (size_t i = 0; i < swell.size(); ++i) {
        float x = static_cast<float>(i) / swell.size();
        swell[i] = filter.Band(noise.Next(), 400 + 3600 * x, 2) * std::sin(kPi * x) * 0.6f;
    }
    Buffer b;
    b.Add(swell, 0);
    b.Add(Bell(NoteHz(79), 0.5f, 0.9f), 0.25f, 0.6f, -0.3f);
    b.Add(Bell(NoteHz(86), 0.6f, 0.9f), 0.32f, 0.6f, 0.3f);
    AddReverb(b, 0.25f, 0.5f);
    return b;
}

// A short bright jingle for a section done: three plucked notes up a major triad and a bell.
Buffer SectionWon() {
    Buffer b;
    const int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        b.Add(Pluck(NoteHz(notes[i]), 0.4f, 111 + i, 0.6f), 0.08f * i, 0.7f, -0.3f + 0.3f * i);
    b.Add(Bell(NoteHz(84), 0.7f, 0.8f), 0.24f, 0.6f);
    for (int tone : {60, 64, 67}) b.Add(Pad(NoteHz(tone), 0.4f, 2200), 0.2f, 0.35f);
    AddReverb(b, 0.25f, 0.5f);
    return b;
}

// The menu's calm loop: the play loop's chords at 80 beats per minute on pads and a slow
// bell line, no drums, the reverb tail wrapped into the start.
Buffer MenuMusic() {
    const float beat = 0.75f, bar = 4 * beat;
    const Chord chords[] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
    Buffer b;
    for (int c = 0; c < 4; ++c) {
        const Chord& chord = chords[c];
        const float start = c * bar;
        for (int tone : chord.tones) b.Add(Pad(NoteHz(tone), bar - 0.2f, 1200), start, 0.45f);
        b.Add(Bass(NoteHz(chord.root), 1.5f * beat), start, 0.5f);
        b.Add(Bass(NoteHz(chord.root + 7), 1.0f * beat), start + 2 * beat, 0.35f);
        for (int i = 0; i < 4; ++i) {
            int tone = chord.tones[(i * 2) % 3] + 12;
            b.Add(Bell(NoteHz(tone), 1.2f, 0.5f), start + i * beat, 0.22f, i % 2 ? 0.4f : -0.4f);
        }
    }
    AddReverb(b, 0.3f, 0.8f);
    b.WrapTail(Frames(4 * bar));
    return b;
}

}  // namespace

std::vector<SoundRecipe> GameSounds() {
    return {
        {"brush", false, -6, Brush},
        {"coin", false, -3, Coin},
        {"coin_done", true, -3, CoinDone},
        {"win", true, -2, Win},
        {"lose", true, -3, Lose},
        {"enemy_attack", false, -2, EnemyAttack},
        {"island_reveal", true, -3, IslandReveal},
        {"music_loop", true, -8, MusicLoop, true},
        {"music_menu", true, -9, MenuMusic, true},
        {"paint_loop", false, -10, PaintLoop, true},
        {"erase", false, -8, Erase},
        {"runner_join", false, -6, RunnerJoin},
        {"runner_die", false, -5, RunnerDie},
        {"splash", false, -6, Splash},
        {"enemy_spot", false, -5, EnemySpot},
        {"gate_hold", false, -4, GateHold},
        {"gate_open", true, -5, GateOpen},
        {"section_won", true, -4, SectionWon},
    };
}

}  // namespace sounds
