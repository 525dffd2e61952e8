/*
 * Checks that JSON numbers are converted strictly: a value at the very edge of a field's type
 * reads back exactly, and one beyond it is refused instead of wrapping around. The tests write
 * small JSON files, load them through the engine's assets, and compare either the loaded fields or
 * the logged error line. Ranges is filled as a data asset and Counter as a component inside a
 * template. The last test applies the same rule to layer numbers in a project file, which are read
 * while an engine is being constructed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/AssetsFolder.h"

namespace {

enum class Side : int32_t { Left = 0, Right = 1 };
// Lists the values that JSON may give; 7 is refused with "expected one of 0, 1" even though an
// int32_t could hold it.
ENGINE_ENUM_VALUES(Side, Left, Right);

// Gives each numeric conversion under test its own field. The names passed to r.Field are the JSON
// keys and also appear in the error lines, so renaming one breaks the expected texts below.
struct Ranges final : engine::Asset {
    int32_t count = 0;
    uint8_t small = 0;
    uint64_t big = 0;
    int64_t wide = 0;
    Side side = Side::Left;
    float scale = 0;
    glm::ivec2 cell{0};
    std::vector<uint16_t> ids;
    template <class R>
    static void Reflect(R& r) {
        r.Field("count", &Ranges::count);
        r.Field("small", &Ranges::small);
        r.Field("big", &Ranges::big);
        r.Field("wide", &Ranges::wide);
        r.Field("side", &Ranges::side);
        r.Field("scale", &Ranges::scale);
        r.Field("cell", &Ranges::cell);
        r.Field("ids", &Ranges::ids);
    }
};
ENGINE_REGISTER_TYPE(Ranges);

class Counter final : public engine::Component {
public:
    int32_t count = 0;
    template <class R>
    static void Reflect(R& r) {
        r.Field("count", &Counter::count);
    }
};
ENGINE_REGISTER_TYPE(Counter);

class StrictData : public testsupport::AssetsFolder {};

TEST_F(StrictData, EveryValueAtTheEdgeOfItsFieldReadsExactly) {
    // 18446744073709551615 fits no signed 64-bit integer and is not exact as a double, so the
    // checks pass only if integers keep their full precision from text to field. The 3.0 in cell
    // shows that a number written with a decimal point is accepted for an integer when its
    // fraction is zero.
    Write("edge.json", R"({"type": "Ranges", "count": -2147483648, "small": 255, "big": 18446744073709551615,
                           "wide": -9223372036854775808, "side": 1, "scale": 4.0, "cell": [2147483647, 3.0],
                           "ids": [0, 65535]})");
    const Ranges* r = engine->GetAssets().Load<Ranges>("edge.json");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, INT32_MIN);
    EXPECT_EQ(r->small, 255);
    EXPECT_EQ(r->big, UINT64_MAX);
    EXPECT_EQ(r->wide, INT64_MIN);
    EXPECT_EQ(r->side, Side::Right);
    EXPECT_EQ(r->cell, glm::ivec2(INT32_MAX, 3));
    EXPECT_EQ(r->ids, (std::vector<uint16_t>{0, 65535}));
}

struct Malformed {
    // Becomes the suffix of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    const char* file;  // a data asset under defs/, otherwise a template
    const char* text;
    const char* error;  // the whole reported line: file, field and reason
};

// GoogleTest finds this function by argument-dependent lookup and prints the case by name; without
// it the struct would be dumped as raw bytes.
void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

class StrictDataCases : public StrictData, public ::testing::WithParamInterface<Malformed> {};

TEST_P(StrictDataCases, AreReportedWithFileFieldAndReasonAndBuildNothing) {
    const Malformed& c = GetParam();
    Write(c.file, c.text);
    // Has to exist before the load, because the error is logged during it.
    engine::LogCapture log;
    // With a start position of 0, rfind can match only at the front, which makes this a prefix
    // test. The result picks the loader: "defs/a.json" is read as a Ranges asset, "k.json" as a
    // template.
    const bool isAsset = std::string(c.file).rfind("defs/", 0) == 0;
    const bool loaded = isAsset ? engine->GetAssets().Load<Ranges>(c.file) != nullptr
                                : engine->GetAssets().LoadTemplate(c.file) != nullptr;
    EXPECT_FALSE(loaded);
    EXPECT_EQ(engine->PrototypeRoot()->childCount(), 0) << "a failed template leaves no objects";
    // Exactly one match is required, so an error reported twice fails just like one not reported.
    // The lambda runs only when the check fails, to show what was logged instead.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1) << [&] {
        std::string all;
        for (const auto& e : log.Entries()) all += e.message + "\n";
        return all;
    }();
}

// Several numbers would turn into plausible ones if cut to the field's width: 4294967297 is 2^32 +
// 1 and would become 1 in an int32_t, 300 would become 44 in a uint8_t, and 70000 would become
// 4464 in a uint16_t. 9223372036854775808 is INT64_MAX plus one. The last four cases are
// templates, whose error lines also name the object or template concerned.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrictDataCases,
    ::testing::Values(
        Malformed{"Int32PastItsRange", "defs/a.json", R"({"type": "Ranges", "count": 4294967297})",
                  "defs/a.json: field count: expected a whole number from -2147483648 to 2147483647, found "
                  "4294967297"},
        Malformed{"Uint8PastItsRange", "defs/b.json", R"({"type": "Ranges", "small": 300})",
                  "defs/b.json: field small: expected a whole number from 0 to 255, found 300"},
        Malformed{"NegativeIntoUnsigned", "defs/c.json", R"({"type": "Ranges", "big": -1})",
                  "defs/c.json: field big: expected a whole number from 0 to 18446744073709551615, found -1"},
        Malformed{"UnsignedPastInt64", "defs/d.json", R"({"type": "Ranges", "wide": 9223372036854775808})",
                  "defs/d.json: field wide: expected a whole number from -9223372036854775808 to "
                  "9223372036854775807, found 9223372036854775808"},
        Malformed{"HugeDoubleIntoInteger", "defs/e.json", R"({"type": "Ranges", "wide": 1e300})",
                  "defs/e.json: field wide: expected a whole number from -9223372036854775808 to "
                  "9223372036854775807, found 1e+300"},
        Malformed{"FractionIntoInteger", "defs/f.json", R"({"type": "Ranges", "count": 2.5})",
                  "defs/f.json: field count: expected a whole number, found 2.5"},
        Malformed{"EnumerationValueNotListed", "defs/g.json", R"({"type": "Ranges", "side": 7})",
                  "defs/g.json: field side: expected one of 0, 1, found 7"},
        Malformed{"FloatPastItsRange", "defs/h.json", R"({"type": "Ranges", "scale": 1e300})",
                  "defs/h.json: field scale: expected a number from -3.4028234663852886e+38 to "
                  "3.4028234663852886e+38, "
                  "found 1e+300"},
        Malformed{"GridCellPastInt32", "defs/i.json", R"({"type": "Ranges", "cell": [1, 4294967297]})",
                  "defs/i.json: field cell: expected a whole number from -2147483648 to 2147483647, found "
                  "4294967297"},
        Malformed{"ListElementPastItsRange", "defs/j.json", R"({"type": "Ranges", "ids": [1, 70000]})",
                  "defs/j.json: field ids[1]: expected a whole number from 0 to 65535, found 70000"},
        Malformed{"ComponentFieldPastItsRange", "k.json",
                  R"({"name": "K", "components": [{"type": "Counter", "count": 4294967297}]})",
                  "k.json: object \".\" component (anonymous namespace).Counter: field count: expected a "
                  "whole number from "
                  "-2147483648 to 2147483647, found 4294967297"},
        Malformed{"LayerPastInt32", "l.json", R"({"name": "L", "layer": 4294967297})",
                  "l.json: L: field layer: unknown layer 4294967297"},
        Malformed{"OverridesNotAList", "m.json", R"({"name": "M", "overrides": {}})",
                  "m.json: M: field overrides: expected an array"},
        Malformed{"ComponentsNotAList", "n.json", R"({"name": "N", "components": {}})",
                  "n.json: N: field components: expected an array"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrictProject, ALayerNumberPastInt32IsRefused) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto root =
        std::filesystem::temp_directory_path() / ("landbrush-strict-project-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the engine reads it.
    std::ofstream(root / "project.json") << R"({"layers": {"Default": 0, "Ground": 4294967297}})";
    engine::LogCapture log;
    {
        // The layers are read in this constructor, so the capture has to be started first. The
        // inner block destroys the engine before its root directory is removed. Cut to 32 bits,
        // 4294967297 would be 1, a valid layer, so the range check must see the full number.
        engine::Engine engine(engine::EngineOptions{root});
        EXPECT_EQ(log.Count(engine::LogLevel::Error,
                            "project.json: layer \"Ground\" must be a whole number from 0 to 31"),
                  1);
    }
    std::filesystem::remove_all(root);
}

}  // namespace
