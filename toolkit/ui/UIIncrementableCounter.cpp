#include "toolkit/ui/UIIncrementableCounter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "toolkit/services/LocalizationManager.h"
#include "toolkit/services/LocalizationUtils.h"

ENGINE_REGISTER_TYPE(Tessel::UI::UIIncrementableCounter);

namespace Tessel::UI {

using Localization::LocalizationManager;
using Localization::LocalizationUtils;

int64_t UIIncrementableCounter::Interpolate(int64_t from, int64_t to, double fraction) {
    if (!(fraction > 0)) return from;
    if (fraction >= 1) return to;
    // The distance as an unsigned magnitude (it may not fit a signed 64-bit value) and the
    // step's size in double precision, exact to the unit below 2^53; the step is then added
    // to the exact start in integers, so large values keep every unit (single precision
    // loses them above 2^24) and the count ends exactly on `to`.
    const bool up = to >= from;
    const uint64_t distance = up ? uint64_t(to) - uint64_t(from) : uint64_t(from) - uint64_t(to);
    const double size = static_cast<double>(distance) * fraction;
    const double whole = std::floor(size);
    // 2^64 as a double; a step that rounds up to it is the whole distance.
    const uint64_t step = whole >= 18446744073709551616.0 ? distance : std::min(distance, uint64_t(whole));
    const bool partial = size != whole;
    // from + step, with the step rounded down (floor), and up instead (ceil) when the value
    // is negative, which together truncate the value towards zero. The sums stay between
    // from and to, so they cannot overflow; unsigned arithmetic keeps them defined.
    const uint64_t floorStep = up ? step : uint64_t(0) - step - (partial && step < distance ? 1u : 0u);
    const int64_t floored = static_cast<int64_t>(uint64_t(from) + floorStep);
    if (floored >= 0 || !partial || (up && floored == to)) return floored;
    return static_cast<int64_t>(uint64_t(floored) + 1u);
}

double UIIncrementableCounter::UnscaledNow() const { return Time().unscaledTime; }

void UIIncrementableCounter::Start() {
    if (localized)
        listensToLanguage =
            LocalizationManager::FollowLanguage(this, &UIIncrementableCounter::ShowCurrentValue);
}

void UIIncrementableCounter::OnDestroy() {
    if (listensToLanguage)
        LocalizationManager::StopFollowingLanguage(this, &UIIncrementableCounter::ShowCurrentValue);
}

void UIIncrementableCounter::Init(int64_t value) {
    targetValue_ = value;
    lastTargetChangeValue = value;
    SetCurrentValue(value);
}

void UIIncrementableCounter::SetTargetValue(int64_t value) {
    if (value == targetValue_) return;
    if (animator && animator->gameObject()->activeSelf()) {
        if (value > targetValue_) {
            animator->ResetTrigger("Decrement");
            animator->SetTrigger("Increment");
        } else {
            animator->ResetTrigger("Increment");
            animator->SetTrigger("Decrement");
        }
    }
    targetValue_ = value;
    lastTargetChangeTime = UnscaledNow();
    lastTargetChangeValue = currentValue_;
}

void UIIncrementableCounter::Update() {
    if (currentValue_ == targetValue_) return;
    const double t = UnscaledNow() - lastTargetChangeTime;
    if (t >= double(delay) + double(incDuration)) {
        SetCurrentValue(targetValue_);
    } else if (t >= delay) {
        SetCurrentValue(Interpolate(lastTargetChangeValue, targetValue_, (t - delay) / incDuration));
    }
}

void UIIncrementableCounter::SetCurrentValue(int64_t value) {
    currentValue_ = value;
    ShowCurrentValue();
}

std::string_view UIIncrementableCounter::ShownFormat() {
    if (!localized) return strFormat;
    // Looked up again only when the key or the language changed.
    const LocalizationManager* manager = LocalizationManager::Instance();
    const Localization::LocaleDef* locale = manager ? manager->CurrentLocale() : nullptr;
    if (!formatLocalized_ || locale != formatLocale_ || strFormat != formatKey_) {
        format_ = LocalizationUtils::Localize(locale, strFormat);
        formatKey_ = strFormat;
        formatLocale_ = locale;
        formatLocalized_ = true;
    }
    return format_;
}

void UIIncrementableCounter::ShowCurrentValue() {
    if (!text) return;
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, currentValue_).ptr;
    const std::string_view digits(buffer, size_t(end - buffer));
    if (strFormat.empty()) {
        text->SetText(digits);
        return;
    }
    const std::string_view format = ShownFormat();
    const std::string_view args[] = {digits};
    if (LocalizationUtils::FormatInto(shown_, format, args)) {
        text->SetText(shown_);
        return;
    }
    if (!warnedFormat)
        engine::Log::Warning(gameObject()->name + ": UIIncrementableCounter: strFormat: the format \"" +
                             std::string(format) + "\" does not fit one value; shown as it is");
    warnedFormat = true;
    text->SetText(format);
}

}  // namespace Tessel::UI
