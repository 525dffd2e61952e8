#pragma once
// UICoins: the coins counter shown over every screen. It shows the coins owned (the saved
// count) and counts towards a new total whenever the shell reports a change. When coins
// are won in a level, small coin pictures (from the pools) pop out over the object they
// came from and fly to the counter one after another: a group is spread over at most
// maxPoppingCoinGroupDuration, minPoppinCoinDT apart at most, and a group won while another
// is still being launched queues behind it. A sound plays once per group (even of 0 coins)
// and as each coin arrives.
#include <cstdint>
#include <set>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/feedback/SFX.h"
#include "toolkit/foundation/Random.h"
#include "toolkit/ui/UIIncrementableCounter.h"
#include "toolkit/ui/UIMoveToTarget.h"

class AppController;

class UICoins final : public engine::Component {
public:
    UICoins();

    engine::Ref<Tessel::UI::UIIncrementableCounter> coinsCounter;
    engine::Ref<Tessel::UI::UIMoveToTarget> poppingCurrencyPrefab;  // one flying coin
    engine::Ref<engine::RectTransform> currencyTargetPos;           // where the coins fly to
    engine::Ref<engine::Transform> poppingCont;                     // parent of the flying coins
    float minPoppinCoinDT = 0;                 // seconds between two coins of a group, at most
    float maxPoppingCoinGroupDuration = 0;     // seconds a group of many coins is spread over
    glm::vec3 maxPoppingCoinGroupDelta{0};     // world units: largest offset from the source, per axis
    Tessel::SFX collectCoinSFX;                // once per group launched; optional
    Tessel::SFX collectCoinDoneSFX;            // each time a coin arrives; optional
    engine::Ref<AppController> appController;  // set by Setup
    double nextPoppingCoinMinTime = 0;         // game time: the next coin's earliest launch

    template <class R>
    static void Reflect(R& r) {
        r.Field("coinsCounter", &UICoins::coinsCounter);
        r.Field("poppingCurrencyPrefab", &UICoins::poppingCurrencyPrefab);
        r.Field("currencyTargetPos", &UICoins::currencyTargetPos);
        r.Field("poppingCont", &UICoins::poppingCont);
        r.Field("minPoppinCoinDT", &UICoins::minPoppinCoinDT);
        r.Field("maxPoppingCoinGroupDuration", &UICoins::maxPoppingCoinGroupDuration);
        r.Field("maxPoppingCoinGroupDelta", &UICoins::maxPoppingCoinGroupDelta);
        r.Field("collectCoinSFX", &UICoins::collectCoinSFX);
        r.Field("collectCoinDoneSFX", &UICoins::collectCoinDoneSFX);
    }

    // Called once by the UI root: the counter shows the coins owned at once, then follows.
    void Setup(AppController* app);
    void RefreshCurrency();
    void OnWinCurrency(int32_t count, engine::Transform* from);

    void OnDestroy() override;

private:
    engine::Routine PopCoin(float delay, glm::vec3 from, glm::vec3 delta);
    void CoinArrived();

    static constexpr int32_t kScatterSeed = 20261224;
    Tessel::Random random_;
    std::set<int> listenedCoins_;  // pooled coins come back: one arrival listener each
    int tokens_[2] = {};
};
