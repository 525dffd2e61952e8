// The animated counter: timing of the count, exact values at any magnitude, triggers and
// the shown format (plain, framed, localised and following the language).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Animator.h"
#include "engine/ui/Label.h"
#include "toolkit/services/LocaleDef.h"
#include "toolkit/services/LocalesList.h"
#include "toolkit/services/LocalizationManager.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace {

using engine::SystemLanguage;
using Tessel::UI::UIIncrementableCounter;

// Each test gets its own engine with one counter that writes through a TextWrapper into a label on
// the same object. Tests check currentValue() for the number and Shown() for the text a player
// would see.
class UIIncrementableCounterTest : public ::testing::Test {
protected:
    UIIncrementableCounterTest() {
        engine::GameObject* go = engine.CreateGameObject("Counter");
        label = go->AddComponent<engine::Label>();
        counter = go->AddComponent<UIIncrementableCounter>();
        // The label must already be on the object, because the wrapper looks for labels only once,
        // at its creation.
        counter->text.Reset(go->AddComponent<TextWrapper>());
    }
    std::string Shown() const { return label->text(); }

    engine::Engine engine;
    engine::Label* label = nullptr;
    UIIncrementableCounter* counter = nullptr;
};

TEST_F(UIIncrementableCounterTest, WaitsForTheDelayThenCountsLinearlyInUnscaledTime) {
    counter->delay = 0.5f;
    counter->incDuration = 1.0f;
    counter->Init(0);
    engine.SetTimeScale(0);  // a paused game: the count still runs
    counter->SetTargetValue(100);
    // The fraction is (elapsed - delay) / incDuration. At 0.5 s the delay has just run out and the
    // value is still 0; at 0.75 s it is (0.75 - 0.5) / 1 = 0.25, which shows 25. The extra last
    // frame checks that the value stays at the target.
    const struct {
        float step;
        int64_t shown;
    } frames[] = {{0.25f, 0}, {0.25f, 0}, {0.25f, 25}, {0.25f, 50}, {0.25f, 75}, {0.25f, 100}, {0.25f, 100}};
    double elapsed = 0;
    for (const auto& f : frames) {
        engine.Tick(f.step);
        elapsed += f.step;
        EXPECT_EQ(counter->currentValue(), f.shown) << elapsed << " s after the change";
    }
    EXPECT_EQ(Shown(), "100");

    // A new target during a count starts afresh from the value shown then.
    counter->delay = 0;
    // Half of the one-second count from 100 to 200 gives 150. The next target then counts from 150
    // over a full new second, so a quarter of it takes off 37.5.
    counter->SetTargetValue(200);
    engine.Tick(0.5f);
    EXPECT_EQ(counter->currentValue(), 150);
    counter->SetTargetValue(0);
    engine.Tick(0.25f);
    EXPECT_EQ(counter->currentValue(), 112);  // 150 - 37.5, truncated towards zero
}

// Whole units are kept at large magnitudes (single precision loses them above 2^24) and
// the value is truncated towards zero.
TEST(UIIncrementableCounterInterpolateTest, KeepsWholeUnitsAndTruncatesTowardsZero) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t k40 = int64_t(1) << 40;
    struct Case {
        int64_t from, to;
        double fraction;
        int64_t expected;
    };
    // The cases near kMax also rule out converting the ends to double: just below 2^63
    // neighbouring doubles lie 1024 apart, so kMax - 10 and kMax would become the same number. The
    // fractions 0.0 and 1.0 must return the ends themselves.
    const Case cases[] = {
        {k40, k40 + 100, 0.5, k40 + 50},
        {(1 << 24) + 1, (1 << 24) + 11, 0.3, (1 << 24) + 4},
        {0, int64_t(1) << 60, 0.5, int64_t(1) << 59},
        {kMax - 10, kMax, 0.75, kMax - 3},  // kMax - 2.5
        {100, 0, 0.255, 74},                // 74.5
        {-100, 0, 0.255, -74},              // -74.5
        {0, -100, 0.255, -25},              // -25.5
        {-10, 10, 0.26, -4},                // -4.8
        {7, 9, 0.0, 7},
        {7, 9, 1.0, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIIncrementableCounter::Interpolate(c.from, c.to, c.fraction), c.expected)
            << c.from << " -> " << c.to << " at " << c.fraction;
}

// Across the whole 64-bit range, in both directions: no overflow, every value between the
// ends, moving one way only.
TEST(UIIncrementableCounterInterpolateTest, StaysBetweenTheEndsOfTheWholeRange) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // The distance between these ends is 2^64 - 1, which does not fit a signed 64-bit integer, so
    // a plain to - from would overflow.
    for (auto [from, to] : {std::pair{kMin, kMax}, std::pair{kMax, kMin}}) {
        int64_t last = from;
        // Sixty-fourths are exact in binary, so the last step is exactly 1.0 and has to land on
        // the end without a rounding error.
        for (int i = 0; i <= 64; ++i) {
            const int64_t v = UIIncrementableCounter::Interpolate(from, to, i / 64.0);
            EXPECT_TRUE(from < to ? v >= last : v <= last) << i;
            last = v;
        }
        EXPECT_EQ(last, to);
        // The true midpoint of the range is -0.5, hence the tolerance of one unit around zero.
        EXPECT_NEAR(double(UIIncrementableCounter::Interpolate(from, to, 0.5)), 0.0, 1.0);
    }
}

// Each 0.1 s frame should add about 100. Single precision has steps of 131072 at 2^40, so a count
// done in it could not show this movement at all.
TEST_F(UIIncrementableCounterTest, AHugeCountMovesEveryFrameAndLandsExactlyOnTheTarget) {
    const int64_t start = (int64_t(1) << 40) + 7;
    const int64_t target = start + 1000;
    counter->incDuration = 1.0f;
    counter->Init(start);
    counter->SetTargetValue(target);
    int64_t last = start;
    for (int frame = 1; frame <= 10; ++frame) {
        engine.Tick(0.1f);
        EXPECT_GT(counter->currentValue(), last) << "frame " << frame;
        EXPECT_LE(counter->currentValue(), target);
        last = counter->currentValue();
    }
    // Ten steps of 0.1f may add up to slightly less than the full second, so the loop only
    // requires the value not to pass the target; this eleventh frame settles it.
    engine.Tick(0.1f);
    EXPECT_EQ(counter->currentValue(), target);
    EXPECT_EQ(Shown(), std::to_string(target));
}

TEST_F(UIIncrementableCounterTest, TriggersFollowTheDirectionAndNeedAnActiveAnimatorObject) {
    engine::GameObject* animated = engine.CreateGameObject("Animated");
    auto* animator = animated->AddComponent<engine::Animator>();
    animator->controller = engine.GetAssets().Load<engine::AnimatorController>("animators/counter.json");
    ASSERT_TRUE(animator->controller);
    counter->animator.Reset(animator);
    counter->Init(10);

    // A Decrement trigger left over from earlier is set by hand, so that the upward change has to
    // clear the opposite trigger as well as set its own.
    animator->SetTrigger("Decrement");
    counter->SetTargetValue(20);
    EXPECT_TRUE(animator->IsTriggerSet("Increment"));
    EXPECT_FALSE(animator->IsTriggerSet("Decrement"));
    // No frame has run since Init(10), so the value is still 10; 5 lies below both it and the
    // former target of 20.
    counter->SetTargetValue(5);
    EXPECT_TRUE(animator->IsTriggerSet("Decrement"));
    EXPECT_FALSE(animator->IsTriggerSet("Increment"));

    // The same target again: no trigger, and the count goes on rather than restarting.
    engine.Tick(0.05f);
    const int64_t midway = counter->currentValue();
    EXPECT_LT(midway, 20);
    EXPECT_GT(midway, 5);
    // Clearing the trigger by hand lets the next check tell whether the repeated target raises it
    // again. The 0.05 s ticks before and after that call together complete one count, which ends
    // on 5.
    animator->ResetTrigger("Decrement");
    counter->SetTargetValue(5);
    EXPECT_FALSE(animator->IsTriggerSet("Decrement"));
    engine.Tick(0.05f);
    EXPECT_EQ(counter->currentValue(), 5);

    // With the animator's object inactive the trigger is skipped, but the count does not depend on
    // the animator and still reaches 50.
    animated->SetActive(false);
    counter->SetTargetValue(50);
    animated->SetActive(true);  // enabling resets the parameters; check before and after alike
    EXPECT_FALSE(animator->IsTriggerSet("Increment"));
    engine.Tick(0.2f);
    EXPECT_EQ(counter->currentValue(), 50);
}

TEST_F(UIIncrementableCounterTest, FormatFramesTheValueAndALocalisedFormatFollowsTheLanguage) {
    struct Case {
        const char* format;
        const char* shown;
    };
    const Case cases[] = {{"", "42"}, {"{0} coins", "42 coins"}, {"x{0}x{0}", "x42x42"}};
    for (const Case& c : cases) {
        // The format is set before Init because Init is what writes the text. An empty format
        // shows the bare number, and every {0} is replaced, not just the first.
        counter->strFormat = c.format;
        counter->Init(42);
        EXPECT_EQ(Shown(), c.shown) << c.format;
    }

    counter->localized = true;
    // With localized on, strFormat is a key to look up in the current language and no longer the
    // format itself.
    counter->strFormat = "SCORE";
    counter->Init(7);
    EXPECT_EQ(Shown(), "#####");  // no language yet

    Tessel::Localization::LocaleDef english, french;
    english.language = SystemLanguage::English;
    english.keys.Add("SCORE", "Score: {0}");
    french.language = SystemLanguage::French;
    french.keys.Add("SCORE", "Score : {0}");
    Tessel::Localization::LocalesList list;
    list.locales = {&english, &french};
    engine::GameObject* go = engine.CreateGameObject("Localization");
    // The manager is kept inactive until it has its list of locales, so that it is not created
    // without one.
    go->SetActive(false);
    auto* manager = go->AddComponent<Tessel::Localization::LocalizationManager>();
    manager->localesList = &list;
    go->SetActive(true);
    manager->SetLanguage(SystemLanguage::English);
    engine.Tick(0.01f);  // the counter's first frame: it starts following the language
    counter->Init(7);
    EXPECT_EQ(Shown(), "Score: 7");
    // Init is not called again after this change, so the new text must come from the counter
    // reacting to the language. The space before the French colon is what tells the two formats
    // apart.
    manager->SetLanguage(SystemLanguage::French);
    EXPECT_EQ(Shown(), "Score : 7");
}

}  // namespace
