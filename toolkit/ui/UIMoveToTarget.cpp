/*
 * Runs the flight as a coroutine that waits, samples the start and distance once, then writes a
 * curve-weighted position each frame until the time is used up. Completion is signalled even when
 * either rectangle is unset.
 */
#include "toolkit/ui/UIMoveToTarget.h"

#include "engine/core/Time.h"
#include "toolkit/foundation/ComponentsUtils.h"
#include "toolkit/foundation/PoolsManager.h"

ENGINE_REGISTER_TYPE(Tessel::UI::UIMoveToTarget);

namespace Tessel::UI {

void UIMoveToTarget::OnEnable() { StartMove(); }

void UIMoveToTarget::Start() {
    ComponentsUtils::GetRequiredComponent(this, rectTransform);
    if (autoStart) StartMove();
}

void UIMoveToTarget::StartMove() { StartRoutine(Move()); }

engine::Routine UIMoveToTarget::Move() {
    co_await engine::EndOfFrame();
    co_await engine::WaitForSeconds(initialDelay);
    engine::RectTransform* moved = rectTransform.Get();
    engine::RectTransform* goal = target.Get();
    if (moved && goal) {
        float remaining = animDuration;
        const glm::vec2 start = moved->anchoredPosition;
        const glm::vec2 distance = goal->LocalPosition() - start;
        // With a duration of 0 the body never runs, which avoids the division by zero; the element
        // stays put and onMoveDone is still raised.
        while (remaining > 0) {
            remaining -= Time().deltaTime;
            // Not clamped: the last step may read the curves a little past 1.
            const float u = 1.0f - remaining / animDuration;
            // Fetched again each frame because the rectangle may have gone during the wait.
            if ((moved = rectTransform.Get()))
                moved->anchoredPosition = {start.x + xCurve.Evaluate(u) * distance.x,
                                           start.y + yCurve.Evaluate(u) * distance.y};
            co_await engine::EndOfFrame();
        }
    }
    onMoveDone.Invoke();
    // Comes after the event, so listeners run before the element is released.
    if (destroyOnEnd) Pooling::PoolsManager::ReleaseObject(gameObject());
}

}  // namespace Tessel::UI
