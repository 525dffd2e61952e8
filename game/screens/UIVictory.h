#pragma once
// UIVictory: the screen of a won level, shown once the shell has recorded the win (the
// saved index already raised). It counts the score up from 0, shows the number of the level
// just won and, for a score at least as high as the best, the best-score badge; the coins
// won meanwhile fly to the coins counter above it. Continue (or the back key) leads back to
// the main menu, where the next level waits.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/screens/UIMenu.h"
#include "toolkit/ui/UIIncrementableCounter.h"

class UIVictory final : public UIMenu {
public:
    engine::Ref<Tessel::UI::UIIncrementableCounter> scoreCounter;  // optional
    engine::Ref<Tessel::UI::UIIncrementableCounter> levelCounter;  // optional
    engine::Ref<engine::GameObject> best;                          // optional

    template <class R>
    static void Reflect(R& r) {
        UIMenu::Reflect(r);
        r.Field("scoreCounter", &UIVictory::scoreCounter);
        r.Field("levelCounter", &UIVictory::levelCounter);
        r.Field("best", &UIVictory::best);
        r.Method("Continue", &UIVictory::Continue);
    }

    void Continue();

    void Show() override;
    bool OnBack() override;
};
