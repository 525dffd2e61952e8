/*
 * Loads the game's mixer and its listed clips through an engine with default settings, and holds
 * each clip's name, length and loudest sample against fixed bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"

namespace {

// The clips made at build time load through the game's assets, and none is silent,
// clipped or cut short.
TEST(GameSounds, EveryClipLoadsWithSoundInIt) {
    engine::Engine engine;
    ASSERT_NE(engine.GetAssets().Load<engine::AudioMixer>("audio/mixer.json"), nullptr);
    // Lengths are in seconds and both bounds are inclusive.
    const struct {
        const char* name;
        float minLength, maxLength;
    } clips[] = {{"brush", 0.1f, 0.5f},      {"coin", 0.2f, 1.5f},      {"coin_done", 0.5f, 3},
                 {"win", 1.5f, 5},           {"lose", 1.5f, 5},         {"enemy_attack", 0.2f, 1.5f},
                 {"island_reveal", 0.8f, 5}, {"music_loop", 8, 12},     {"music_menu", 8, 16},
                 {"paint_loop", 1, 3},       {"erase", 0.1f, 2},        {"runner_join", 0.1f, 1},
                 {"runner_die", 0.2f, 1.5f}, {"splash", 0.2f, 1.5f},    {"enemy_spot", 0.2f, 1.5f},
                 {"gate_hold", 0.3f, 2},     {"gate_open", 0.4f, 2.5f}, {"section_won", 0.4f, 2.5f}};
    for (const auto& c : clips) {
        const auto* clip =
            engine.GetAssets().Load<engine::AudioClip>(std::string("audio/clips/") + c.name + ".json");
        // Stops the whole test at the first clip that does not load, because the lines below
        // dereference it.
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->name, c.name);
        EXPECT_GE(clip->length(), c.minLength) << c.name;
        EXPECT_LE(clip->length(), c.maxLength) << c.name;
        // The largest absolute sample: at or below 0.3 the clip counts as too quiet, at or above
        // 0.99 as clipped.
        float peak = 0;
        for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << c.name;
        EXPECT_LT(peak, 0.99f) << c.name;
    }
    // The peak and length checks say nothing about channels, so the music loop's stereo is checked
    // separately.
    EXPECT_EQ(engine.GetAssets().Load<engine::AudioClip>("audio/clips/music_loop.json")->channels(), 2);
}

}  // namespace
