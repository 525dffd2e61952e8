#pragma once
// UIIncrementableGauge: a bar showing a fraction 0..1 on a numbered level, moving towards
// its target at a set speed (fraction per second of game time). A target on another level
// is reached one level at a time: the bar runs to its end (smoothly, or at once), wraps to
// the other end on the next level and goes on. Shown through a rectangle's maximum anchor
// (along x and/or y) and/or an image's fill amount.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIImage.h"

namespace Tessel::UI {

enum class GaugeDirection { HORIZONTAL = 0, VERTICAL = 1 };
ENGINE_ENUM_VALUES(GaugeDirection, HORIZONTAL, VERTICAL);

class UIIncrementableGauge final : public engine::Component {
public:
    float incSpeed = 1;       // towards a higher target on the same level
    float decSpeed = 1;       // towards a lower or equal target on the same level
    float levelincSpeed = 1;  // running to the bar's end before a change of level
    engine::Ref<engine::RectTransform> gaugeRect;
    engine::Ref<engine::UIImage> gaugeImage;
    float imageMaxFillRatio = 1;  // the image's fill amount for a full gauge
    bool x = false;
    bool y = false;
    bool smoothLevelUp = false;
    bool smoothLevelDown = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("incSpeed", &UIIncrementableGauge::incSpeed);
        r.Field("decSpeed", &UIIncrementableGauge::decSpeed);
        r.Field("levelincSpeed", &UIIncrementableGauge::levelincSpeed);
        r.Field("gaugeRect", &UIIncrementableGauge::gaugeRect);
        r.Field("gaugeImage", &UIIncrementableGauge::gaugeImage);
        r.Field("imageMaxFillRatio", &UIIncrementableGauge::imageMaxFillRatio);
        r.Field("x", &UIIncrementableGauge::x);
        r.Field("y", &UIIncrementableGauge::y);
        r.Field("smoothLevelUp", &UIIncrementableGauge::smoothLevelUp);
        r.Field("smoothLevelDown", &UIIncrementableGauge::smoothLevelDown);
    }

    // `value` is clamped to 0..1.
    void SetTargetValue(float value, int level);
    // Jumps to `level` and `value` (stored unclamped; the display clamps), nothing to animate.
    void QuickResetToLevel(int level, float value = 0);

    float CurrentValue() const { return currentValue; }
    int CurrentLevel() const { return currentLevel; }

    void Awake() override;
    void Update() override;

private:
    void SetRawValue(float value);
    bool IncValueToTarget(float target, float speed);
    void LevelTransition(bool smooth, int step, float runTarget, float valueAfter);

    int currentLevel = 0;
    int targetLevel = 0;
    float currentValue = 0;
    float targetValue = 0;
};

}  // namespace Tessel::UI
