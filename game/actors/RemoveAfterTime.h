#pragma once
// RemoveAfterTime: destroys its object once game time passes timeToremove (any value
// <= 0 means never), playing fxOnRemove where the object was, under the object's parent.
// Whoever schedules a removal sets timeToremove only while it is still negative, so the
// first scheduled removal wins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/feedback/FX.h"

class RemoveAfterTime final : public engine::Component {
public:
    float timeToremove = -1;             // game time
    engine::Ref<Tessel::FX> fxOnRemove;  // template; optional

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("timeToremove", &RemoveAfterTime::timeToremove);
        r.Field("fxOnRemove", &RemoveAfterTime::fxOnRemove);
    }
};
