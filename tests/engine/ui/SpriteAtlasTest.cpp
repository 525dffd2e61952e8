/*
 * Loads the shipped sprite atlas and looks up its sprites, then parses two faulty atlases from
 * text to see that they are refused with a message useful to whoever edits the file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "engine/ui/SpriteAtlas.h"

namespace {

TEST(SpriteAtlas, TheShippedAtlasNamesItsSpritesInTextureCoordinates) {
    engine::Engine engine;
    const auto* atlas = engine.GetAssets().Load<engine::SpriteAtlas>("ui/atlas.json");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->pixels().width, 128);
    engine::UIRect uv;
    // ASSERT, because uv means nothing when the lookup fails.
    ASSERT_TRUE(atlas->FindUV("panel", uv));
    // The right half of the 128 × 64 image: 64 / 128 = 0.5 up to 1 across, and the full height.
    EXPECT_EQ(uv.min, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(uv.max, glm::vec2(1.0f, 1.0f));
    EXPECT_FALSE(atlas->FindUV("nothing", uv));
}

TEST(SpriteAtlas, AMissingImageOrASpriteOutsideItFailsTheLoadNamingTheField) {
    engine::Engine engine;
    struct Case {
        const char* json;
        // Only a part of the message; the asset's path is checked separately. In the second case
        // 100 + 64 = 164 exceeds the width of 128.
        const char* error;
    };
    const Case cases[] = {
        {R"({"type": "SpriteAtlas", "image": "ui/none.png"})", "field image: cannot read"},
        {R"({"type": "SpriteAtlas", "image": "ui/atlas.png", "sprites": [{"name": "big", "rect": [100, 0, 64, 64]}]})",
         "field sprites[0].rect: sprite \"big\" lies outside the 128x64 image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> errors;
        auto asset = engine.GetAssets().ParseAsset(engine::Json::parse(c.json), "ui/test.json",
                                                   &engine::TypeOf<engine::SpriteAtlas>(), errors);
        EXPECT_EQ(asset, nullptr);
        // Stops here when the list is empty, since errors[0] is read next.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("ui/test.json"), std::string::npos) << errors[0];
    }
}

}  // namespace
