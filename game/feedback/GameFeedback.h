#pragma once
// GameFeedback: what the player hears and sees at the level's moments, on the scene's
// feedback object. A section done plays sectionWonSound; a won level plays winFx (its
// fanfare and confetti) at the main runner; a lost level plays levelLostSound; coins won
// play coinSound. The runners' own moments are their RunnerFeedback's.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "toolkit/feedback/FX.h"
#include "toolkit/feedback/SFX.h"

class CoreController;

class GameFeedback final : public engine::Component {
public:
    engine::Ref<CoreController> core;
    Tessel::SFX sectionWonSound;
    Tessel::SFX levelLostSound;
    Tessel::SFX coinSound;
    engine::Ref<Tessel::FX> winFx;  // template; not pooled: once a level, and it may outlive the scene

    template <class R>
    static void Reflect(R& r) {
        r.Field("core", &GameFeedback::core);
        r.Field("sectionWonSound", &GameFeedback::sectionWonSound);
        r.Field("levelLostSound", &GameFeedback::levelLostSound);
        r.Field("coinSound", &GameFeedback::coinSound);
        r.Field("winFx", &GameFeedback::winFx);
    }

    void Start() override;
    void OnDestroy() override;

private:
    void SectionWon();
    void LevelWon();
    void LevelLost();
    void CoinsWon(int32_t amount, engine::Transform* from);

    int coreTokens_[4] = {};
};
