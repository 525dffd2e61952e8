#pragma once
// UIIncrementableCounter: shows a 64-bit value in a TextWrapper and, when the target
// changes, counts from the shown value to the new one: still for `delay` seconds, then
// linearly over `incDuration` seconds of unscaled time (so it runs while the game is
// paused), landing exactly on the target. Raises "Increment" or "Decrement" on its
// animator. `strFormat` ("{0} coins") frames the value; with `localized` it is a key
// whose text is the format, shown again when the language changes.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "toolkit/ui/TextWrapper.h"

namespace Tessel::Localization {
class LocaleDef;
}

namespace Tessel::UI {

class UIIncrementableCounter final : public engine::Component {
public:
    float delay = 0;           // seconds
    float incDuration = 0.1f;  // seconds
    engine::Ref<engine::Animator> animator;
    engine::Ref<TextWrapper> text;
    bool localized = false;
    std::string strFormat;

    template <class R>
    static void Reflect(R& r) {
        r.Field("delay", &UIIncrementableCounter::delay);
        r.Field("incDuration", &UIIncrementableCounter::incDuration);
        r.Field("animator", &UIIncrementableCounter::animator);
        r.Field("text", &UIIncrementableCounter::text);
        r.Field("localized", &UIIncrementableCounter::localized);
        r.Field("strFormat", &UIIncrementableCounter::strFormat);
    }

    // Shows `value` at once and makes it the target: no trigger, no count.
    void Init(int64_t value);
    // Counts towards `value` from the value shown now; the same target again changes nothing.
    void SetTargetValue(int64_t value);
    int64_t currentValue() const { return currentValue_; }
    int64_t targetValue() const { return targetValue_; }

    // The value at `fraction` (0..1) of the way from `from` to `to`, truncated towards
    // zero; always between the two, exact to the unit for distances below 2^53.
    static int64_t Interpolate(int64_t from, int64_t to, double fraction);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetCurrentValue(int64_t value);
    void ShowCurrentValue();
    std::string_view ShownFormat();  // strFormat, or its text in the current language
    double UnscaledNow() const;

    int64_t targetValue_ = 0;
    int64_t currentValue_ = 0;
    double lastTargetChangeTime = 0;
    int64_t lastTargetChangeValue = 0;
    bool listensToLanguage = false;
    bool warnedFormat = false;
    // Kept between refreshes: the text shown and the localised format with what it was
    // looked up for.
    std::string shown_;
    std::string format_;
    std::string formatKey_;
    const Localization::LocaleDef* formatLocale_ = nullptr;
    bool formatLocalized_ = false;
};

}  // namespace Tessel::UI
