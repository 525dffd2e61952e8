/*
 * Loads malformed, oversized, cyclic and deeply nested files and checks that each one fails with a
 * null result and a single precise error. Each Hostile case supplies a file, its text and the
 * expected message; the parameterised test writes the file, loads it as a data asset or a template
 * depending on its folder, and counts the message in the captured log. Two further tests check the
 * JSON limits directly and the report for an asset requested as the wrong type.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/AssetsFolder.h"
#include "engine/reflect/JsonLimits.h"
#include "support/Deadline.h"

namespace {

// An asset that can point to another of its kind, which lets the cases build reference cycles;
// weight gives them a numeric field to fill with bad values.
struct Link final : engine::Asset {
    float weight = 0;
    const Link* next = nullptr;
    template <class R>
    static void Reflect(R& r) {
        r.Field("weight", &Link::weight);
        r.Field("next", &Link::next);
    }
};
ENGINE_REGISTER_TYPE(Link);

// Has no fields because it serves only as the wrong type to ask for.
struct Knot final : engine::Asset {
    template <class R>
    static void Reflect(R&) {}
};
ENGINE_REGISTER_TYPE(Knot);

// Gives balanced brackets, so Nested(3) is "[[[]]]" and depth is the only thing wrong with the
// text.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

struct Hostile {
    const char* name;
    const char* file;  // a data asset under defs/, otherwise a template
    std::string text;
    std::string error;  // the line reported exactly once: file and reason
};

// Pads a valid object with 17 × 1048576 spaces: 17825792 plus 16 other characters makes 17825808
// bytes, over the limit of 16777216. As the JSON itself is valid, only the size can cause the
// refusal. The message is built first because the text is moved away in the return.
Hostile TooLarge() {
    std::string text = R"({"type": "Link")" + std::string(17u << 20, ' ') + "}";
    std::string error = "defs/large.json: too large: " + std::to_string(text.size()) +
                        " bytes, more than the limit of 16777216";
    return {"FileTooLarge", "defs/large.json", std::move(text), std::move(error)};
}

// GoogleTest finds this by argument lookup and shows the case's name in its output instead of the
// raw bytes of the struct.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

class HostileAssets : public testsupport::AssetsFolder, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileAssets, FailWithOneErrorNamingTheFileAndNoCrashOrHang) {
    const Hostile& c = GetParam();
    // These two refer to each other and are written for every case, since the cycle case needs
    // b.json to exist. The case's own file comes last and replaces a.json if it has that name.
    Write("defs/a.json", R"({"type": "Link", "next": "defs/b.json"})");
    Write("defs/b.json", R"({"type": "Link", "next": "defs/a.json"})");
    Write(c.file, c.text);
    engine::LogCapture log;
    bool loaded = false;
    {
        // Lives in an inner scope so that it covers the loads and not the checks after them.
        testsupport::Deadline deadline(std::chrono::seconds(30), std::string("hostile asset ") + c.name);
        const bool isAsset = std::string(c.file).rfind("defs/", 0) == 0;
        loaded = isAsset ? engine->GetAssets().Load<Link>(c.file) != nullptr
                         : engine->GetAssets().LoadTemplate(c.file) != nullptr;
        // Asked again, the failed file is neither read nor reported a second time.
        if (isAsset) {
            EXPECT_EQ(engine->GetAssets().Load<Link>(c.file), nullptr);
        }
    }
    EXPECT_FALSE(loaded);
    // A template that fails must leave no partly built objects under the prototype root.
    EXPECT_EQ(engine->PrototypeRoot()->childCount(), 0);
    std::string all;
    for (const auto& e : log.Entries()) all += e.message + "\n";
    // For data assets the count spans both loads, so a second report of the same file fails the
    // test. The whole log is printed on failure.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1) << all;
}

// The deep cases use 100000 levels against a limit of 256, enough that unbounded recursion could
// exhaust the stack. The names become test names, so they must consist of letters and digits and
// be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileAssets,
    ::testing::Values(
        Hostile{"NumberTooLargeForADouble", "defs/huge.json", R"({"type": "Link", "weight": 1e999})",
                "defs/huge.json: malformed JSON: [json.exception.out_of_range.406] number overflow parsing "
                "'1e999'"},
        Hostile{"NameNotAString", "named.json", R"({"name": 5})",
                "named.json: object: field name: expected a string, found a whole number"},
        Hostile{"ChildNameNotAString", "child.json", R"({"name": "Top", "children": [{"name": ["x"]}]})",
                "child.json: object: field name: expected a string, found an array"},
        Hostile{"OverridePathNotAString", "at.json",
                R"({"name": "A", "overrides": [{"type": "Transform", "at": 3}]})",
                "at.json: A.overrides[0]: field at: expected an object path, found a whole number"},
        Hostile{"DataAssetReferringToItself", "defs/self.json",
                R"({"type": "Link", "next": "defs/self.json"})",
                "defs/self.json: the data asset refers back to itself: defs/self.json → defs/self.json"},
        Hostile{"DataAssetsReferringToEachOther", "defs/a.json", R"({"type": "Link", "next": "defs/b.json"})",
                "defs/a.json: the data asset refers back to itself: defs/a.json → defs/b.json → defs/a.json"},
        Hostile{"DataAssetNestedTooDeeply", "defs/deep.json",
                R"({"type": "Link", "weight": )" + Nested(100000) + "}",
                "defs/deep.json: nested too deeply: more than 256 arrays and objects inside one another"},
        Hostile{"TemplateNestedTooDeeply", "deep.json",
                R"({"name": "D", "position": )" + Nested(100000) + "}",
                "deep.json: nested too deeply: more than 256 arrays and objects inside one another"},
        TooLarge()),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonLimits, TextWithinTheLimitsParsesAndBracketsInStringsDoNotCount) {
    engine::Json out;
    std::string error;
    const engine::JsonLimits limits{.maxBytes = 64, .maxDepth = 2};
    // An object holding an array is exactly the two levels allowed. The escaped quote inside the
    // string must not end it, or the braces after it would count as nesting.
    EXPECT_TRUE(engine::ParseJsonLimited(R"({"a": [1, "[[[\"{{"]})", limits, out, error)) << error;
    EXPECT_EQ(out["a"][1], "[[[\"{{");
    // One array more makes three levels, which is refused.
    EXPECT_FALSE(engine::ParseJsonLimited(R"({"a": [[1]]})", limits, out, error));
    EXPECT_EQ(out["a"][1], "[[[\"{{") << "a refused text leaves the value as it was";
    // One byte over the limit of 64; the error must be about size, although blank text is not
    // valid JSON either.
    EXPECT_FALSE(engine::ParseJsonLimited(std::string(65, ' '), limits, out, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

}  // namespace

class AssetTypes : public testsupport::AssetsFolder {};

// Fields of other files may ask for the same asset as the wrong type again and again.
TEST_F(AssetTypes, AnAssetAskedForAsAnotherTypeIsReportedOnce) {
    Write("defs/link.json", R"({"type": "Link"})");
    engine::LogCapture log;
    EXPECT_EQ(engine->GetAssets().Load<Knot>("defs/link.json"), nullptr);
    EXPECT_EQ(engine->GetAssets().Load<Knot>("defs/link.json"), nullptr);
    // The two mismatched requests must not mark the file as failed: asking with the right type
    // still works.
    EXPECT_NE(engine->GetAssets().Load<Link>("defs/link.json"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "defs/link.json: is a (anonymous namespace).Link, not a (anonymous namespace).Knot"),
              1);
}
