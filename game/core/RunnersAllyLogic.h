#pragma once
// RunnersAllyLogic: the runners' logic of a section. For now it only carries the two
// outcomes the core game listens to: DidWinEvent (the main runner reached the goal) and
// DidLoseEvent (the main runner died with no follower left).
#include "engine/core/Event.h"
#include "game/core/CoreBehaviour.h"

class RunnersAllyLogic final : public CoreBehaviour {
public:
    engine::CallbackList<> DidWinEvent;
    engine::CallbackList<> DidLoseEvent;

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
    }
};
