#include "game/actors/RemoveAfterTime.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(RemoveAfterTime);

void RemoveAfterTime::Update() {
    if (!(timeToremove > 0 && timeToremove < Time().time)) return;
    Tessel::FX::TryPlayInstance(fxOnRemove.Get(), transform(), transform()->parent());
    timeToremove = -1;  // the destroy is deferred to the frame's end: play the effect once
    GetEngine().Destroy(gameObject());
}
