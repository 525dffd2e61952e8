// The software mixer's cost: sixteen voices playing at once (mono and stereo clips, some
// pitched, some positional, through mixer groups), mixed in blocks the size of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {

// Makes repeatable noise: the same seed gives the same samples on each run. The buffer holds
// seconds × rate frames with one sample per channel.
std::unique_ptr<engine::AudioClip> Noise(int channels, float seconds, uint32_t seed) {
    std::vector<float> samples(static_cast<size_t>(seconds * engine::kAudioOutputRate) * channels);
    for (float& s : samples) {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^24 gives
        // 0..1, and the rest shifts and scales it to -0.1..0.1.
        s = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.2f;
    }
    return engine::AudioClip::FromSamples("noise", channels, std::move(samples));
}

void BM_MixSixteenVoices(benchmark::State& state) {
    // This setting is static and outlives the engine, so it is turned off before the engine exists
    // and back on at the end.
    engine::AudioSystem::SetHardwareOutputAllowed(false);
    engine::Engine engine;
    engine.CreateGameObject("Listener")->AddComponent<engine::AudioListener>();
    auto mixer = engine::AudioMixer::MakeDefault();
    auto mono = Noise(1, 3, 1), stereo = Noise(2, 3, 2);
    for (int i = 0; i < 16; ++i) {
        engine::GameObject* go = engine.CreateGameObject("Voice");
        // Kept inactive until its source is fully set, so that playOnAwake takes effect with the
        // clip, pitch and position in place.
        go->SetActive(false);
        auto* s = go->AddComponent<engine::AudioSource>();
        s->clip = i % 2 ? stereo.get() : mono.get();
        // The clips last three seconds, so voices must loop to keep playing however long the
        // benchmark runs.
        s->loop = true;
        s->playOnAwake = true;
        s->volume = 0.5f;
        s->outputGroup = mixer->FindGroup(i < 4 ? "Music" : "SFX");
        // Voices 1, 5, 9 and 13, with pitches of about 1.06, 1.34, 1.12 and 1.42.
        if (i % 4 == 1) s->pitch = static_cast<float>(std::pow(1.06, i % 7));  // interpolated voices
        // Voices 2, 6, 10 and 14, which have the mono clip, spread over x = -6, -2, 2 and 6.
        if (i % 4 == 2) {
            s->spatialBlend = 1;
            go->transform()->SetPosition({float(i) - 8, 0, 3});
        }
        go->SetActive(true);
    }
    auto& audio = engine.Get<engine::AudioSystem>();
    const int block = engine::kAudioOutputRate / 60;
    std::vector<float> out(static_cast<size_t>(block) * engine::kAudioOutputChannels);
    for (auto _ : state) {
        audio.Mix(out.data(), block);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // A voice that had stopped would make the mix cheaper, so the result is rejected unless all
    // sixteen still play.
    if (audio.PlayingCount() != 16) state.SkipWithError("voices stopped");
    const double outputSeconds = static_cast<double>(block) / engine::kAudioOutputRate;
    // Seconds of sound mixed per second of CPU, and CPU milliseconds per second of sound.
    state.counters["realtime_x"] =
        benchmark::Counter(outputSeconds, benchmark::Counter::kIsIterationInvariantRate);
    // The rate is inverted to give time per output, and the division by 1000 makes it
    // milliseconds. A block of 1/60 s mixed in 50 µs reads as 3 ms here and about 333 in
    // realtime_x.
    state.counters["cpu_ms_per_output_s"] = benchmark::Counter(
        outputSeconds / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::AudioSystem::SetHardwareOutputAllowed(true);
}
BENCHMARK(BM_MixSixteenVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
