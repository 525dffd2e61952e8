// The coins' fly-in, on the shipped coins display (a group is spread over at most 1 s, at
// most 0.1 s apart): when each coin of a group leaves, how a second group queues behind
// the first, and the launch sound, which plays once per group even for no coins.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "engine/ui/Canvas.h"
#include "game/screens/UICoins.h"
#include "toolkit/foundation/PoolsManager.h"

namespace {

constexpr float kFrame = 0.005f;  // seconds: fine enough to time 0.02 s apart

class UICoinsTest : public ::testing::Test {
protected:
    UICoinsTest() {
        engine::GameObject* pools = engine.CreateGameObject("Pools");
        pools->AddComponent<Tessel::Pooling::PoolsManager>()->poolsContainer = pools->transform();
        engine::GameObject* canvas = engine.CreateGameObject("UI");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* prototype = engine.GetAssets().LoadTemplate("templates/ui/screens/coins.json");
        EXPECT_NE(prototype, nullptr);
        coins = engine.Instantiate(prototype, canvas->transform())->GetComponent<UICoins>();
        // Coins that stay in flight, so that each launch is seen as one more coin out.
        coins->poppingCurrencyPrefab->animDuration = 100;
        engine.RunFrames(1);
    }

    int CoinsOut() const {
        int out = 0;
        for (engine::Transform* t : coins->poppingCont->children())
            out += t->gameObject()->activeSelf() && t->gameObject()->name != "Target";
        return out;
    }
    int LaunchSounds() const {
        int sounds = 0;
        for (engine::Transform* t : coins->transform()->children())
            sounds += t->gameObject()->name == "SFX_coin";
        return sounds;
    }
    // The game time since `start` at which each coin came out, over `seconds`.
    std::vector<double> LaunchTimes(double start, double seconds) {
        std::vector<double> times;
        while (engine.Time().time - start < seconds) {
            engine.Tick();
            for (int n = CoinsOut(); int(times.size()) < n;) times.push_back(engine.Time().time - start);
        }
        return times;
    }

    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.headlessFrameDuration = kFrame;
        return o;
    }
    engine::Engine engine{Options()};
    UICoins* coins = nullptr;
};

TEST_F(UICoinsTest, AGroupLeavesSpreadOverItsDurationAtMostTheLongestIntervalApart) {
    ASSERT_FLOAT_EQ(coins->minPoppinCoinDT, 0.1f);
    ASSERT_FLOAT_EQ(coins->maxPoppingCoinGroupDuration, 1.0f);
    struct Case {
        int count;
        double interval;
    } cases[] = {{50, 0.02}, {5, 0.1}, {1, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        coins->nextPoppingCoinMinTime = 0;
        for (engine::Transform* t : std::vector<engine::Transform*>(coins->poppingCont->children()))
            if (t->gameObject()->name != "Target") t->gameObject()->SetActive(false);
        const double start = engine.Time().time;
        const int soundsBefore = LaunchSounds();
        coins->OnWinCurrency(c.count, nullptr);
        EXPECT_EQ(LaunchSounds(), soundsBefore + 1);
        const std::vector<double> times = LaunchTimes(start, c.count * c.interval + 0.1);
        ASSERT_EQ(int(times.size()), c.count);
        for (int i = 0; i < c.count; ++i) EXPECT_NEAR(times[i], i * c.interval, 2 * kFrame) << "coin " << i;
    }
}

TEST_F(UICoinsTest, ASecondGroupWonInTheSameFrameQueuesBehindTheFirst) {
    const double start = engine.Time().time;
    coins->OnWinCurrency(5, nullptr);  // 0.1 s apart: the last leaves at 0.4 s
    coins->OnWinCurrency(2, nullptr);  // its first follows 0.1 s later
    EXPECT_EQ(LaunchSounds(), 2);      // one per group, at once
    const std::vector<double> times = LaunchTimes(start, 1.0);
    ASSERT_EQ(times.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(times[i], i * 0.1, 2 * kFrame) << "coin " << i;
}

TEST_F(UICoinsTest, NoCoinsLaunchNothingButStillPlayTheSound) {
    coins->OnWinCurrency(0, nullptr);
    EXPECT_EQ(LaunchSounds(), 1);
    engine.RunFrames(20);
    EXPECT_EQ(CoinsOut(), 0);
}

TEST_F(UICoinsTest, EachArrivalPlaysItsSoundAndTheCoinGoesBackToItsPool) {
    coins->poppingCurrencyPrefab->animDuration = 0.2f;
    coins->OnWinCurrency(3, nullptr);
    std::set<int> arrivalSounds;  // the sounds' players remove themselves when done
    for (int frame = 0; frame < 160; ++frame) {
        engine.Tick();
        for (engine::Transform* t : coins->transform()->children())
            if (t->gameObject()->name == "SFX_coin_done") arrivalSounds.insert(t->gameObject()->InstanceId());
    }
    EXPECT_EQ(arrivalSounds.size(), 3u);
    EXPECT_EQ(CoinsOut(), 0);
    // Reused from the pool, a coin plays one arrival sound per flight, not one per use so far.
    coins->OnWinCurrency(1, nullptr);
    const std::set<int> first = arrivalSounds;
    for (int frame = 0; frame < 160; ++frame) {
        engine.Tick();
        for (engine::Transform* t : coins->transform()->children())
            if (t->gameObject()->name == "SFX_coin_done") arrivalSounds.insert(t->gameObject()->InstanceId());
    }
    EXPECT_EQ(arrivalSounds.size() - first.size(), 1u);
}

}  // namespace
