#pragma once
// Flies a UI element from where it is to the local position of `target` along two
// curves (xCurve, yCurve: the fraction of the distance covered over normalised time),
// after initialDelay seconds of game time, over animDuration seconds; then raises
// onMoveDone and, with destroyOnEnd, gives the element back to its pool. Each start
// (being enabled, before the first frame with autoStart, StartMove) runs its own motion;
// all of them stop when the object is deactivated, which giving it back to its pool does.
// The target's position is read once per motion, when it begins moving; both elements
// are expected to share a parent and anchoring.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/foundation/PooledObjectListener.h"

namespace Tessel::UI {

class UIMoveToTarget final : public engine::Component, public Pooling::PooledObjectListener {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> target;
    float initialDelay = 0.0f;
    float animDuration = 0.0f;
    engine::AnimationCurve xCurve;
    engine::AnimationCurve yCurve;
    bool autoStart = true;
    bool destroyOnEnd = false;
    engine::Event<> onMoveDone;  // not authored

    template <class R>
    static void Reflect(R& r) {
        r.Field("target", &UIMoveToTarget::target);
        r.Field("initialDelay", &UIMoveToTarget::initialDelay);
        r.Field("animDuration", &UIMoveToTarget::animDuration);
        r.Field("xCurve", &UIMoveToTarget::xCurve);
        r.Field("yCurve", &UIMoveToTarget::yCurve);
        r.Field("autoStart", &UIMoveToTarget::autoStart);
        r.Field("destroyOnEnd", &UIMoveToTarget::destroyOnEnd);
    }

    void StartMove();
    void OnEnable() override;
    void Start() override;
    void OnRelease() override {}
    void OnReset() override {}

private:
    engine::Routine Move();
};

}  // namespace Tessel::UI
