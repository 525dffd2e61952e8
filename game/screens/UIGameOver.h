#pragma once
// UIGameOver: the screen of a lost level. It counts the level's score up from 0 and shows
// the number of the level just lost (the saved index did not change); its button (and the
// back key) leads back to the main menu, where the same level waits.
#include "engine/core/Ref.h"
#include "game/screens/UIMenu.h"
#include "toolkit/ui/UIIncrementableCounter.h"

class UIGameOver final : public UIMenu {
public:
    engine::Ref<Tessel::UI::UIIncrementableCounter> scoreCounter;  // optional
    engine::Ref<Tessel::UI::UIIncrementableCounter> levelCounter;  // optional

    template <class R>
    static void Reflect(R& r) {
        UIMenu::Reflect(r);
        r.Field("scoreCounter", &UIGameOver::scoreCounter);
        r.Field("levelCounter", &UIGameOver::levelCounter);
        r.Method("Quit", &UIGameOver::Quit);
    }

    void Quit();

    void Show() override;
    bool OnBack() override;
};
