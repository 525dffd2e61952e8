/*
 * Moves a shown fraction and level towards a target pair, one step per frame. The setters record a
 * target or jump straight to it, and Update compares the two levels to choose between closing in
 * on the value and crossing to the next level. Whatever is shown passes through SetRawValue, which
 * clamps the display but not the stored value.
 */
#include "toolkit/ui/UIIncrementableGauge.h"

#include <algorithm>

#include "engine/core/Time.h"

ENGINE_REGISTER_TYPE(Tessel::UI::UIIncrementableGauge);

namespace Tessel::UI {

void UIIncrementableGauge::Awake() {
    currentLevel = 0;
    currentValue = 0;
    targetValue = 0;
    SetRawValue(0);
}

void UIIncrementableGauge::SetTargetValue(float value, int level) {
    targetValue = std::clamp(value, 0.0f, 1.0f);
    targetLevel = level;
}

void UIIncrementableGauge::QuickResetToLevel(int level, float value) {
    currentLevel = level;
    targetLevel = level;
    targetValue = value;
    SetRawValue(value);
}

void UIIncrementableGauge::SetRawValue(float value) {
    currentValue = value;
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (gaugeRect) gaugeRect->anchorMax = {x ? v : gaugeRect->anchorMax.x, y ? v : gaugeRect->anchorMax.y};
    if (gaugeImage) gaugeImage->SetFillAmount(v * imageMaxFillRatio);
}

bool UIIncrementableGauge::IncValueToTarget(float target, float speed) {
    const float s = target - currentValue >= 0 ? 1.0f : -1.0f;
    // At value 0.48 with target 0.5, speed 1 and a 0.05 s frame, n is 0.53; that is past the
    // target, so exactly 0.5 is stored and true returned.
    const float n = currentValue + s * Time().deltaTime * speed;
    const bool reached = s > 0 ? n >= target : n <= target;
    SetRawValue(reached ? target : n);
    return reached;
}

void UIIncrementableGauge::LevelTransition(bool smooth, int step, float runTarget, float valueAfter) {
    if (!smooth) {
        // Even unsmoothed, one level passes per frame: going from 1 to 4 takes three frames, with
        // the target value shown during each.
        currentLevel += step;
        SetRawValue(targetValue);
        return;
    }
    if (IncValueToTarget(runTarget, levelincSpeed)) {
        currentLevel += step;
        SetRawValue(valueAfter);
    }
}

void UIIncrementableGauge::Update() {
    if (currentLevel == targetLevel) {
        IncValueToTarget(targetValue, currentValue < targetValue ? incSpeed : decSpeed);
    } else if (targetLevel > currentLevel) {
        LevelTransition(smoothLevelUp, +1, 1.0f, 0.0f);
    } else {
        LevelTransition(smoothLevelDown, -1, 0.0f, 1.0f);
    }
}

}  // namespace Tessel::UI
