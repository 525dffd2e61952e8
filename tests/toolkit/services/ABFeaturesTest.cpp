// Feature flags by cohort: the cohort draw's bands, the last override winning, the answer
// cache, and a cohort drawn once and read back after Setup.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "toolkit/services/ABFeaturesController.h"
#include "toolkit/services/ToolkitABCohortProvider.h"

namespace {

using engine::LogLevel;
using namespace Tessel::ABTests;

// A generator whose first NextDouble lands at or just above `r` (searched over seeds).
Tessel::Random RandomStartingNear(double lo, double hi) {
    // The loop ends only when a seed fits, so the interval must be one that a draw can hit. The
    // probe has already used its first number, so a fresh generator with the same seed is
    // returned.
    for (int32_t seed = 0;; ++seed) {
        Tessel::Random probe(seed);
        const double r = probe.NextDouble();
        if (r > lo && r <= hi) return Tessel::Random(seed);
    }
}

TEST(ABCohorts, DrawsFallInEqualBandsWithTheControlFirstAndTheEmptyCohortPastThem) {
    ABCohortsDef def;
    // Three bands of 0.25, for the control, A and B, cover the range up to 0.75. The remaining
    // quarter gives the empty cohort.
    def.cohortPercentageChance = 0.25f;
    def.cohorts = {"A", "B"};
    struct Case {
        double lo, hi;
        const char* cohort;
    };
    for (const Case& c :
         {Case{0.0, 0.25, "Control"}, Case{0.25, 0.5, "A"}, Case{0.5, 0.75, "B"}, Case{0.75, 1.0, ""}}) {
        Tessel::Random rand = RandomStartingNear(c.lo, c.hi);
        engine::LogCapture log;
        EXPECT_EQ(ToolkitABCohortProvider::DrawRandomCohort(rand, &def), c.cohort) << c.lo;
        EXPECT_TRUE(log.Contains(std::string("Draw cohort result : ") + c.cohort));
    }
}

class ABFeaturesTest : public ::testing::Test {
protected:
    ABFeaturesTest() {
        auto* object = engine.CreateGameObject("AB");
        provider = object->AddComponent<ToolkitABCohortProvider>();
        provider->cohortsDef = &cohorts;
        // Control and A take half each, so together they fill the whole range and a draw in these
        // tests cannot give the empty cohort.
        cohorts.cohortPercentageChance = 0.5f;
        cohorts.cohorts = {"A"};
        controller = object->AddComponent<ABFeaturesController>();
        controller->cohortProvider = provider;
        controller->def = &features;
    }

    // Connects the provider to an in-memory store. This is kept out of the constructor so that a
    // test can also query the provider before Setup. The getter reads the member when it is
    // called, so a test may still change the stored value after this call.
    void UseStorage() {
        provider->Setup([this] { return stored; },
                        [this](const std::string& c) {
                            stored = c;
                            ++saves;
                        });
    }

    engine::Engine engine;
    ABCohortsDef cohorts;
    ABFeaturesDef features;
    ToolkitABCohortProvider* provider = nullptr;
    ABFeaturesController* controller = nullptr;
    // Has no value until a cohort is saved or a test sets one, which is how the provider can tell
    // that it has to draw.
    std::optional<std::string> stored;
    // Counts writes to the store, which shows whether a cohort was drawn again or only read.
    int saves = 0;
};

TEST_F(ABFeaturesTest, TheLastOverrideNamingTheCohortWinsAndUnknownFeaturesAreOff) {
    UseStorage();
    stored = "A";
    // With cohort A, shop is switched on and then off by its two overrides and ends up off. The
    // first override of hint names B and is passed over, so its second one switches it on.
    features.features = {{"shop", false, {{"A", true}, {"A", false}}},
                         {"hint", false, {{"B", false}, {"A", true}}}};
    EXPECT_FALSE(controller->IsFeatureActive("shop"));
    EXPECT_TRUE(controller->IsFeatureActive("hint"));
    EXPECT_FALSE(controller->IsFeatureActive("missing"));
}

TEST_F(ABFeaturesTest, CachedAnswersStayUntilClearedWhileUncachedOnesRecompute) {
    UseStorage();
    stored = "Control";
    // No override applies, so the answer is the default flag, which the test can then flip to tell
    // a cached answer from a new one.
    features.features = {{"shop", true, {}}};
    EXPECT_TRUE(controller->IsFeatureActive("shop", true));
    features.features[0].defaultOn = false;
    EXPECT_TRUE(controller->IsFeatureActive("shop", true));
    // Asking without the cache sees the changed default at once, although the cached answer is
    // still true.
    EXPECT_FALSE(controller->IsFeatureActive("shop", false));
    controller->ClearCache();
    EXPECT_FALSE(controller->IsFeatureActive("shop", true));
}

TEST_F(ABFeaturesTest, ACohortIsDrawnOnceStoredAndReadBackAfterTheNextSetup) {
    UseStorage();
    const std::string first = provider->GetPlayerCohort();
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, first);
    EXPECT_EQ(provider->GetPlayerCohort(), first);
    // The second query was answered with the cohort already known, without a second write.
    EXPECT_EQ(saves, 1);

    provider->random = Tessel::Random(12345);  // a new run draws differently, but reads the store
    // A new Setup makes the provider consult the store again instead of relying on the cohort it
    // remembers.
    UseStorage();
    engine::LogCapture log;
    EXPECT_EQ(provider->GetPlayerCohort(), first);
    // A cohort that was read back is not written again.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(log.Contains("Saved cohort was : " + first));
}

TEST_F(ABFeaturesTest, QueriesBeforeSetupOrWithoutASaveCallbackKeepNothing) {
    {
        // The inner block ends this capture before the next one starts, so each count covers only
        // its own query.
        engine::LogCapture log;
        EXPECT_EQ(provider->GetPlayerCohort(), "");
        EXPECT_EQ(
            log.Count(LogLevel::Error,
                      "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate"),
            1);
    }
    // The getter works but has nothing saved, so a cohort would have to be drawn. Without a way to
    // save it the provider gives none, since a player could otherwise change cohort from run to
    // run.
    provider->Setup([] { return std::optional<std::string>(); }, {});
    engine::LogCapture log;
    EXPECT_EQ(provider->GetPlayerCohort(), "");
    // The refused query must not be remembered either, or a later Setup with a save callback could
    // start from an unsaved cohort.
    EXPECT_FALSE(provider->currentCohort.has_value());
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate"),
              1);
}

}  // namespace
