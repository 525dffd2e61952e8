/*
 * Checks that a SortingLayer component passes its layer and order on to the mesh renderer beside
 * it, and that the layer list itself is validated. The decals are built from JSON through the
 * asset system, so field parsing, creation and error reporting are covered together. A layer name
 * is turned into a rank by the engine's layer list, and the tests compare ranks. Bad lists are
 * parsed directly, and the collected messages are searched for the expected text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "toolkit/rendering/SortingLayer.h"

namespace {

// An authored decal (a mesh renderer and a SortingLayer with `fields`) under "Water",
// built inactive and then shown, as a template instance is.
engine::MeshRenderer* MakeDecal(engine::Engine& engine, const std::string& fields) {
    std::vector<std::string> errors;
    // The fields are pasted in right after the component's type, so a nonempty value has to begin
    // with a comma to keep the JSON valid.
    engine::GameObject* root = engine.GetAssets().BuildTree(
        engine::Json::parse(R"({"name": "Water", "children": [{"name": "Decal", "components": [
            {"type": "MeshRenderer"}, {"type": "SortingLayer")" +
                            fields + "}]}]}"),
        "templates/decal.json", nullptr, errors);
    // Each build error becomes a test failure with its own text, but this does not stop the
    // function, so a missing root is handled separately.
    for (const std::string& e : errors) ADD_FAILURE() << e;
    if (!root) return nullptr;
    // The component applies its layer and order on this first activation; before it the renderer
    // could not be checked.
    root->SetActive(true);
    return root->transform()->Find("Decal")->gameObject()->GetComponent<engine::MeshRenderer>();
}

TEST(SortingLayer, SetsItsMeshRenderersLayerAndOrderWhenCreated) {
    struct Case {
        const char* fields;
        const char* layer;
        int order;
        const char* error;  // nullptr: none
    };
    // In the last row only the layer falls back: the unknown name becomes Default while the order
    // 4 is still applied.
    const Case cases[] = {
        {"", "Default", 0, nullptr},
        {R"(, "SortingLayerName": "Shadows", "SortingOrder": 3)", "Shadows", 3, nullptr},
        {R"(, "SortingLayerName": "Default", "SortingOrder": -2)", "Default", -2, nullptr},
        {R"(, "SortingLayerName": "Nowhere", "SortingOrder": 4)", "Default", 4,
         "SortingLayer on 'Water/Decal': SortingLayerName: 'Nowhere' is not a sorting layer of "
         "defs/sorting_layers.json; using \"Default\""},
    };
    for (const Case& c : cases) {
        // A new engine and log for each case keep one row's errors out of the next row's count.
        engine::Engine engine;
        engine::LogCapture log;
        engine::MeshRenderer* decal = MakeDecal(engine, c.fields);
        ASSERT_NE(decal, nullptr) << c.fields;
        const engine::SortingLayers& layers = engine.Get<engine::Renderer>().GetSortingLayers();
        // The renderer exposes a rank and not a name, so the expected name is looked up first.
        // value() throws if the list does not have it.
        EXPECT_EQ(decal->sortingLayerRank(), layers.RankOf(c.layer).value()) << c.fields;
        EXPECT_EQ(decal->sortingOrder, c.order) << c.fields;
        if (c.error)
            EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1) << c.fields;
        else
            EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0) << c.fields;
    }
}

// The shipped layers: shadows under everything else that blends.
TEST(SortingLayer, TheShippedListPutsShadowsBeforeDefault) {
    engine::Engine engine;
    const engine::SortingLayers& layers = engine.Get<engine::Renderer>().GetSortingLayers();
    EXPECT_LT(layers.RankOf("Shadows").value(), layers.RankOf("Default").value());
    // Together with the check above, this means that Shadows has a negative rank: ranks are
    // counted from Default and not from the start of the list.
    EXPECT_EQ(layers.RankOf("Default").value(), 0);
}

TEST(SortingLayers, ABadListIsAnErrorNamingTheField) {
    engine::Engine engine;
    struct Case {
        const char* layers;
        const char* error;
    };
    // Positions in the messages count from 0, so the second "Top" is reported as layers[2].
    const Case cases[] = {
        {R"(["Shadows"])", "layers: \"Default\" is not listed"},
        {R"(["Default", "Top", "Top"])", "layers[2]: 'Top' is listed twice"},
        {R"(["", "Default"])", "layers[0] is empty"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        auto asset = engine.GetAssets().ParseAsset(
            engine::Json::parse(std::string(R"({"type": "SortingLayers", "layers": )") + c.layers + "}"),
            "defs/sorting_layers.json", &engine::TypeOf<engine::SortingLayers>(), errors);
        EXPECT_EQ(asset, nullptr) << c.layers;
        bool found = false;
        // It is enough that one message contains the text, since a message may say more around it.
        for (const std::string& e : errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.layers << ": " << (errors.empty() ? "no error" : errors[0]);
    }
}

}  // namespace
