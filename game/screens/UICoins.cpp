#include "game/screens/UICoins.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/level/AppController.h"
#include "toolkit/foundation/PoolsManager.h"
#include "toolkit/ui/UIUtils.h"

ENGINE_REGISTER_TYPE(UICoins);

// A fixed seed: the coins scatter the same way in every run, so a replayed run draws the same
// frames.
UICoins::UICoins() : random_(kScatterSeed) {}

void UICoins::Setup(AppController* app) {
    appController = app;
    if (!app) return;
    RefreshCurrency();
    if (Tessel::UI::UIIncrementableCounter* counter = coinsCounter.Get()) counter->Init(app->GetCurrencies());
    tokens_[0] = app->onCurrenciesChanged.Add(this, &UICoins::RefreshCurrency);
    if (CoreController* core = app->coreGame.Get())
        tokens_[1] = core->currenciesController.onWinCurrencies.Add(this, &UICoins::OnWinCurrency);
}

void UICoins::OnDestroy() {
    AppController* app = appController.Get();
    if (!app) return;
    app->onCurrenciesChanged.Remove(tokens_[0]);
    if (CoreController* core = app->coreGame.Get())
        core->currenciesController.onWinCurrencies.Remove(tokens_[1]);
}

void UICoins::RefreshCurrency() {
    AppController* app = appController.Get();
    if (Tessel::UI::UIIncrementableCounter* counter = coinsCounter.Get(); counter && app)
        counter->SetTargetValue(app->GetCurrencies());
}

void UICoins::OnWinCurrency(int32_t count, engine::Transform* from) {
    float dt = minPoppinCoinDT;
    if (count > 1) dt = std::clamp(maxPoppingCoinGroupDuration / float(count), 0.0f, minPoppinCoinDT);
    // The source is read now: it may be gone (a section given back) before the last coin leaves.
    const glm::vec3 source = from ? from->position() : glm::vec3(0.0f);
    glm::vec3 offset(0.0f);
    const double now = Time().time;
    for (int32_t i = 0; i < count; ++i) {
        const double delay = std::max(0.0, nextPoppingCoinMinTime - now);
        StartRoutine(PopCoin(float(delay), source, offset));
        for (int axis = 0; axis < 3; ++axis)
            offset[axis] = float((random_.NextDouble() * 2 - 1) * maxPoppingCoinGroupDelta[axis]);
        nextPoppingCoinMinTime = now + delay + dt;
    }
    collectCoinSFX.Play(GetEngine(), transform());
}

engine::Routine UICoins::PopCoin(float delay, glm::vec3 from, glm::vec3 delta) {
    co_await engine::WaitForSeconds(delay);
    Tessel::UI::UIMoveToTarget* coin =
        Tessel::Pooling::PoolsManager::InstantiatePrefab(poppingCurrencyPrefab.Get(), poppingCont.Get());
    if (!coin) co_return;
    // Each coin swings its own way on the last stretch.
    if (!coin->xCurve.keys.empty()) coin->xCurve.keys.back().inTangent = float(random_.NextDouble() * 5);
    if (auto* rect = coin->gameObject()->GetComponent<engine::RectTransform>()) {
        Tessel::UI::UIUtils::AlignToWorldPosition(from + delta, rect);
        coin->rectTransform = rect;  // the motion may start before the coin's first frame
    }
    coin->target = currencyTargetPos;
    if (listenedCoins_.insert(coin->InstanceId()).second) coin->onMoveDone.Add(this, &UICoins::CoinArrived);
    // Activating the coin starts its flight (UIMoveToTarget starts one each time it is enabled).
    coin->gameObject()->SetActive(true);
}

void UICoins::CoinArrived() { collectCoinDoneSFX.Play(GetEngine(), transform()); }
