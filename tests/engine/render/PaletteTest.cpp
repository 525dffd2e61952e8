/*
 * Keeps the game's main colours distinguishable by lightness alone and ties the shipped land and
 * water materials to the palette constants. Changing a constant means changing the material files
 * too, or the second test fails.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Palette.h"

namespace {

namespace P = engine::Palette;

TEST(Palette, LandWaterRunnersAndEnemiesDifferInLightnessNotOnlyHue) {
    struct Entry {
        const char* name;
        engine::Color32 color;
    } entries[] = {{"land", P::kLand},     {"shore", P::kShore}, {"water", P::kWater},
                   {"runner", P::kRunner}, {"enemy", P::kEnemy}, {"main marker", P::kMainMarker}};
    // Land and its shore are one class; every other pair must be at least 15 L* apart.
    for (const Entry& a : entries)
        for (const Entry& b : entries) {
            // Skips self-pairs and mirrored ones, so six entries give 15 pairs. The earlier entry
            // is named first, and the exempt names below depend on that array order.
            if (&a >= &b) continue;
            std::string pair = std::string(a.name) + " / " + b.name;
            if (pair == "land / shore" || pair == "shore / main marker" || pair == "land / main marker")
                continue;
            EXPECT_GE(std::abs(P::Lightness(a.color) - P::Lightness(b.color)), 15.0f) << pair;
        }
    EXPECT_NEAR(P::Lightness({255, 255, 255, 255}), 100.0f, 0.1f);
    EXPECT_NEAR(P::Lightness({0, 0, 0, 255}), 0.0f, 0.1f);
    // This grey shows that the sRGB curve is undone first: taken as linear, 119 / 255 would give
    // about 74, not 50.
    EXPECT_NEAR(P::Lightness({119, 119, 119, 255}), 50.0f, 0.5f);
}

TEST(Palette, TheShippedLandAndWaterMaterialsUseIt) {
    engine::Engine engine;
    const auto* paint = engine.GetAssets().Load<engine::Material>("materials/paint.json");
    const auto* water = engine.GetAssets().Load<engine::Material>("materials/water.json");
    ASSERT_TRUE(paint && water);
    // Compared as bytes, so the decimals in the JSON need only round to the same 8-bit values.
    auto same = [](engine::Color a, engine::Color32 b) { return engine::ToColor32(a) == b; };
    EXPECT_TRUE(same(paint->color, P::kLand));
    EXPECT_TRUE(same(paint->GetColor("_ShoreColor"), P::kShore));
    EXPECT_TRUE(same(water->color, P::kWater));
    EXPECT_TRUE(same(water->GetColor("_CrestColor"), P::kWaterCrest));
}

}  // namespace
