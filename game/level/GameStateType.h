#pragma once
// GameStateType: a state of the core game's machine, with who receives touch input while
// it is current (none when getInputsListenerFunc is empty).
#include <functional>

#include "game/core/IInputsListener.h"
#include "toolkit/foundation/StateBase.h"

class GameStateType final : public Tessel::FSM::StateBase<GameStateType> {
public:
    std::function<IInputsListener*()> getInputsListenerFunc;
};
