/*
 * Checks how a Material is read from JSON and how its named values are looked up and changed. Text
 * goes through the engine's asset parser with Material as the expected type, giving either an
 * asset or a list of errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Material.h"

namespace {

engine::Json Parse(const char* text) { return engine::Json::parse(text); }

TEST(Material, ReadsShaderColourAndNamedValuesFromData) {
    engine::Engine engine;
    std::vector<std::string> errors;
    auto asset = engine.GetAssets().ParseAsset(
        Parse(R"({"type": "Material", "shader": "water", "color": [0.1, 0.2, 0.3], "transparent": true,
                  "floats": [{"name": "_WaveHeight", "value": 0.25}],
                  "colors": [{"name": "_DeepColor", "value": [0, 0, 0.5, 1]}]})"),
        "materials/test.json", &engine::TypeOf<engine::Material>(), errors);
    ASSERT_TRUE(asset) << (errors.empty() ? "" : errors[0]);
    auto* m = dynamic_cast<engine::Material*>(asset.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader, "water");
    // Three components are enough: the missing alpha becomes 1.
    EXPECT_EQ(m->color, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(m->transparent);
    EXPECT_FLOAT_EQ(m->GetFloat("_WaveHeight"), 0.25f);
    // A name that is not listed gives the caller's fallback, here 7.
    EXPECT_FLOAT_EQ(m->GetFloat("_Missing", 7), 7.0f);
    EXPECT_EQ(m->GetColor("_DeepColor"), (engine::Color{0, 0, 0.5f, 1}));
    m->SetFloat("_WaveHeight", 1);
    m->SetColor("_Color", {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(m->GetFloat("_WaveHeight"), 1.0f);
    // Setting a listed name overwrites its entry; a second entry would make the size 2.
    EXPECT_EQ(m->floats.size(), 1u);
    // "_Color" reaches the color field itself, so the two cannot drift apart.
    EXPECT_EQ(m->color, (engine::Color{1, 1, 1, 1}));
}

TEST(Material, ABadColourIsAnErrorNamingTheField) {
    engine::Engine engine;
    // Too few components, a wrong type, and a wrong type inside the array must each yield no asset
    // at all, not one with a default colour.
    for (const char* text :
         {R"({"type": "Material", "color": [1, 0]})", R"({"type": "Material", "color": "red"})",
          R"({"type": "Material", "color": [1, "x", 0]})"}) {
        std::vector<std::string> errors;
        auto asset = engine.GetAssets().ParseAsset(Parse(text), "materials/bad.json",
                                                   &engine::TypeOf<engine::Material>(), errors);
        EXPECT_FALSE(asset) << text;
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_NE(errors[0].find("color"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("materials/bad.json"), std::string::npos) << errors[0];
    }
}

}  // namespace
