/*
 * Covers the path from a JSON template to a live object: a template is loaded as a sleeping
 * prototype, then copied into the scene with Instantiate. Walker has a field for each kind of data
 * that must survive the copy, from plain values and lists to object references, a shared asset and
 * an event. References to objects inside the template must point into the copy afterwards, while
 * references to other templates and assets stay as they are. The error cases check that a bad file
 * yields null, a message naming the file and the reason, and no leftover objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/AssetsFolder.h"

namespace {

struct Tuning final : engine::Asset {
    float speed = 1;
    std::vector<int> steps;
    template <class R>
    static void Reflect(R& r) {
        r.Field("speed", &Tuning::speed);
        r.Field("steps", &Tuning::steps);
    }
};
ENGINE_REGISTER_TYPE(Tuning);

// Nested value type: it has its own Reflect but no registration, since JSON never names it by
// "type"; it is reached only through the element type of Walker::legs.
struct Leg {
    int length = 0;
    glm::vec3 offset{0.0f};
    template <class R>
    static void Reflect(R& r) {
        r.Field("length", &Leg::length);
        r.Field("offset", &Leg::offset);
    }
};

class Walker final : public engine::Component {
public:
    float speed = 0;
    std::string label;
    std::vector<Leg> legs;
    engine::Ref<engine::Transform> head;
    engine::Ref<Walker> buddy;
    const Tuning* tuning = nullptr;
    engine::Event<> onStep;
    // Not reflected, so JSON cannot set it. It stays -1 until Awake runs and then holds the speed
    // seen at that moment, which shows both whether Awake ran and whether the fields were filled
    // before it.
    int awakeSpeedSeen = -1;
    int hits = 0;
    void Awake() override { awakeSpeedSeen = static_cast<int>(speed); }
    void Hit() { ++hits; }
    template <class R>
    static void Reflect(R& r) {
        r.Field("speed", &Walker::speed);
        r.Field("label", &Walker::label);
        r.Field("legs", &Walker::legs);
        r.Field("head", &Walker::head);
        r.Field("buddy", &Walker::buddy);
        r.Field("tuning", &Walker::tuning);
        r.Field("onStep", &Walker::onStep);
        // Makes Hit available by name, which is what the "method" entry under onStep in kWalker
        // refers to.
        r.Method("Hit", &Walker::Hit);
    }
};
ENGINE_REGISTER_TYPE(Walker);

class TemplateTest : public testsupport::AssetsFolder {};

// Paths are resolved from the template's root, so the "." in Friend's component means the Walker
// at the top and not Friend itself. Root and Friend thus refer to each other, a cycle that loading
// and copying both have to handle.
const char* kWalker = R"({
  "name": "Walker", "position": [1, 2, 3],
  "components": [{"type": "Walker", "speed": 4, "label": "w", "head": "Body/Head", "buddy": "Friend",
                  "tuning": "defs/tuning.json", "legs": [{"length": 2, "offset": [0, 1, 0]}],
                  "onStep": [{"target": "Friend", "method": "Hit"}]}],
  "children": [
    {"name": "Body", "children": [{"name": "Head", "position": [0, 1.5, 0]}]},
    {"name": "Friend", "active": false, "components": [{"type": "Walker", "buddy": "."}]}
  ]})";

TEST_F(TemplateTest, LoadsThenInstantiatesWithInsideReferencesRemapped) {
    // Both files must exist before LoadTemplate, since loading the walker also resolves its
    // "tuning" reference.
    Write("defs/tuning.json", R"({"type": "Tuning", "speed": 2.5, "steps": [1, 2]})");
    Write("walker.json", kWalker);
    engine::GameObject* proto = engine->GetAssets().LoadTemplate("walker.json");
    ASSERT_NE(proto, nullptr);
    EXPECT_FALSE(proto->activeInHierarchy());
    auto* protoWalker = proto->GetComponent<Walker>();
    EXPECT_EQ(protoWalker->awakeSpeedSeen, -1);  // templates never wake

    auto* scene = engine->CreateGameObject("Scene");
    Walker* w = engine->Instantiate(protoWalker, scene->transform());
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w, protoWalker);
    EXPECT_EQ(w->awakeSpeedSeen, 4);  // fields are in place before Awake
    EXPECT_EQ(w->label, "w");
    ASSERT_EQ(w->legs.size(), 1u);
    EXPECT_EQ(w->legs[0].length, 2);
    EXPECT_EQ(w->legs[0].offset.y, 1);
    // The asset is shared: the copy holds the same Tuning pointer as the template, not a
    // duplicate.
    EXPECT_EQ(w->tuning, protoWalker->tuning);
    EXPECT_FLOAT_EQ(w->tuning->speed, 2.5f);
    EXPECT_EQ(w->head.Get(), w->transform()->Find("Body/Head"));
    // World height: the walker is at y = 2, Body adds nothing and Head adds 1.5, giving 3.5.
    EXPECT_NEAR(w->head->position().y, 3.5f, 1e-5);
    Walker* friendCopy = w->buddy.Get();
    ASSERT_NE(friendCopy, nullptr);
    EXPECT_NE(friendCopy, protoWalker->buddy.Get());
    EXPECT_FALSE(friendCopy->gameObject()->activeSelf());
    EXPECT_EQ(friendCopy->buddy.Get(), w);  // "." is the template's root, remapped to the copy
    // The event's target is remapped like any other inside reference, so the copy's friend counts
    // the hit and the template's friend stays at 0. The friend is inactive, which does not stop
    // the call.
    w->onStep.Invoke();
    EXPECT_EQ(friendCopy->hits, 1);
    EXPECT_EQ(protoWalker->buddy->hits, 0);
}

TEST_F(TemplateTest, ReferenceToAnotherTemplateIsKeptByCopies) {
    Write("walker.json", kWalker);
    Write("defs/tuning.json", R"({"type": "Tuning"})");
    Write("pair.json", R"({"components": [{"type": "Walker", "buddy": "walker.json"}]})");
    auto* pair = engine->GetAssets().LoadTemplate<Walker>("pair.json");
    ASSERT_NE(pair, nullptr);
    // Loading walker.json by name must return the very object that pair.json already refers to, so
    // one path stands for one prototype. Were it loaded afresh, the comparison below would fail.
    auto* walkerProto = engine->GetAssets().LoadTemplate<Walker>("walker.json");
    Walker* copy = engine->Instantiate(pair);
    EXPECT_EQ(copy->buddy.Get(), walkerProto);
}

struct BadCase {
    const char* name;
    const char* file;
    const char* text;
    const char* expected;  // fragment of the logged error
};

class TemplateErrors : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplateErrors, AreReportedWithFileFieldAndReason) {
    const BadCase& c = GetParam();
    Write("defs/tuning.json", R"({"type": "Tuning"})");
    Write(c.file, c.text);
    engine::LogCapture capture;
    // A path that starts with "defs/" is loaded as a Tuning asset, any other as a template.
    bool loaded = std::string(c.file).find("defs/") == 0
                      ? engine->GetAssets().Load<Tuning>(c.file) != nullptr
                      : engine->GetAssets().LoadTemplate(c.file) != nullptr;
    EXPECT_FALSE(loaded);
    ASSERT_FALSE(capture.Entries().empty());
    std::string all;
    // The messages are joined because the file name and the expected fragment are looked for
    // separately and may come from different entries.
    for (const auto& e : capture.Entries()) all += e.message + "\n";
    EXPECT_NE(all.find(c.file), std::string::npos) << all;
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
}

// List positions in messages count from zero, so the "two" in [1, "two"] is steps[1]. In the
// SelfNesting case loop.json asks for itself while it is still being loaded, which has to end in
// an error and not in endless recursion.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    ::testing::Values(
        BadCase{"BadJson", "broken.json", R"({"name": )", "malformed JSON"},
        BadCase{"UnknownType", "t1.json", R"({"components": [{"type": "Nope"}]})",
                "unknown component type \"Nope\""},
        BadCase{"UnknownField", "t2.json", R"({"components": [{"type": "Walker", "sped": 1}]})",
                "field sped: unknown field of"},
        BadCase{"MistypedField", "t3.json", R"({"components": [{"type": "Walker", "speed": "fast"}]})",
                "field speed: expected a number, found a string"},
        BadCase{"DanglingReference", "t4.json", R"({"components": [{"type": "Walker", "head": "Nowhere"}]})",
                "no object at \"Nowhere\""},
        BadCase{"MissingTemplate", "t5.json", R"({"components": [{"type": "Walker", "buddy": "gone.json"}]})",
                "gone.json"},
        BadCase{"WrongListElement", "defs/bad.json", R"({"type": "Tuning", "steps": [1, "two"]})",
                "field steps[1]: expected a whole number"},
        BadCase{"UnknownAssetType", "defs/bad2.json", R"({"type": "Mystery"})", "unknown type \"Mystery\""},
        BadCase{"SelfNesting", "loop.json", R"({"children": [{"template": "loop.json"}]})",
                "contains itself"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateTest, FailedTemplateLeavesNothingBehindAndLaterLoadsStillWork) {
    Write("defs/tuning.json", R"({"type": "Tuning", "speed": 3})");
    // The child is valid and only the reference to "X" cannot be resolved, so the check on
    // PrototypeRoot also covers the parts of a failed template that were fine by themselves.
    Write("bad.json", R"({"children": [{"name": "Kid"}], "components": [{"type": "Walker", "head": "X"}]})");
    engine::LogCapture capture;
    EXPECT_EQ(engine->GetAssets().LoadTemplate("bad.json"), nullptr);
    EXPECT_EQ(engine->PrototypeRoot()->childCount(), 0);
    ASSERT_NE(engine->GetAssets().Load<Tuning>("defs/tuning.json"), nullptr);
    EXPECT_FLOAT_EQ(engine->GetAssets().Load<Tuning>("defs/tuning.json")->speed, 3);
}

}  // namespace
