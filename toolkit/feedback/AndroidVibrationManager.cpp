/*
 * Turns vibration requests into calls on the Android vibrator, choosing the route on each call.
 * SetUp fetches the service once; without it, requests end in Fallback. With it, the API level
 * decides between a plain "vibrate" and an effect object built first by CreateVibrationEffect.
 * Both routes meet in Vibrator, and answers from Java are cached in static fields until
 * ResetForTests.
 */
#include "toolkit/feedback/AndroidVibrationManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

namespace Tessel::Vibration {

using engine::AndroidBridge;
using engine::JavaObject;
using engine::JavaType;
using engine::JavaValue;

namespace {
constexpr int kEffectApiLevel = 26;  // android.os.VibrationEffect appeared in API level 26

AndroidBridge& Bridge() { return AndroidBridge::Get(); }

// Unwraps a bridge answer: a failed call and an answer of another type both come out empty, so
// callers have one case to handle. An int32_t asked for as bool, for example, gives nullopt.
template <class V>
std::optional<V> As(const std::optional<JavaValue>& value) {
    if (value)
        if (const V* v = std::get_if<V>(&*value)) return *v;
    return std::nullopt;
}
}  // namespace

bool AndroidVibrationManager::SetUp() {
    if (!setUpDone) {
        // Set before the lookup, so a failed one is not repeated by later requests and its error
        // is logged once.
        setUpDone = true;
        if (Bridge().IsAvailable()) {
            // Each step needs the one before: the player class holds the activity, and the
            // activity hands out the service. A miss leaves the later fields empty.
            enginePlayerClass = Bridge().FindClass(std::string(AndroidBridge::kPlayerClass));
            if (enginePlayerClass)
                currentActivity = As<JavaObject>(
                    Bridge().GetStaticField(*enginePlayerClass, "currentActivity", JavaType::Object));
            if (currentActivity) {
                JavaValue name = std::string("vibrator");
                vibrator = As<JavaObject>(Bridge().Call(*currentActivity, "getSystemService",
                                                        JavaType::Object, std::span(&name, 1)));
            }
            // Two tests, because the call can fail (empty optional) or succeed with a null Java
            // object.
            if (!vibrator || !*vibrator)
                engine::Log::Error("AndroidVibrationManager: no vibrator service from the current activity");
        }
    }
    return vibrator && *vibrator;
}

// An amplitude of -1 comes from callers that were given none.
void AndroidVibrationManager::Fallback(int64_t milliseconds, int amplitude) {
    if (engine::Haptics::Available()) {
        engine::Haptics::Vibrate(milliseconds, amplitude);
        return;
    }
    if (!loggedUnavailable) {
        loggedUnavailable = true;
        engine::Log::Info(
            "AndroidVibrationManager: no Android vibrator and no haptics on this device; "
            "vibrations are only logged");
    }
}

// Dereferences the vibrator unchecked, so call it only after SetUp has returned true.
bool AndroidVibrationManager::Vibrator(std::span<const JavaValue> args) {
    if (!Bridge().Call(*vibrator, "vibrate", JavaType::Void, args)) {
        engine::Log::Warning("AndroidVibrationManager: \"vibrate\" failed on the vibrator");
        return false;
    }
    return true;
}

void AndroidVibrationManager::CreateOneShot(int64_t milliseconds) {
    if (!SetUp()) return Fallback(milliseconds, -1);
    // Must come before GetDefaultAmplitude, which reads a class that older levels don't have.
    if (getSDKInt() < kEffectApiLevel) return OldVibrate(milliseconds);
    CreateOneShot(milliseconds, GetDefaultAmplitude());
}

void AndroidVibrationManager::CreateOneShot(int64_t milliseconds, int amplitude) {
    if (!SetUp()) return Fallback(milliseconds, amplitude);
    // The old call has no strength argument, so the amplitude is dropped here.
    if (getSDKInt() < kEffectApiLevel) return OldVibrate(milliseconds);
    // The C++ types choose the Java ones: createOneShot takes a long and an int, so the duration
    // stays 64 bits wide and the amplitude is made 32.
    const JavaValue args[] = {milliseconds, static_cast<int32_t>(amplitude)};
    CreateVibrationEffect("createOneShot", args);
}

// As in Android, timings start with a pause and then alternate, and repeat is the index to loop
// from, or -1 to play once. OldVibrate covers both a missing vibrator and an old level, as it
// checks SetUp itself.
void AndroidVibrationManager::CreateWaveform(std::span<const int64_t> timings, int repeat) {
    if (!SetUp() || getSDKInt() < kEffectApiLevel) return OldVibrate(timings, repeat);
    const JavaValue args[] = {std::vector<int64_t>(timings.begin(), timings.end()),
                              static_cast<int32_t>(repeat)};
    CreateVibrationEffect("createWaveform", args);
}

// Timings and amplitudes are paired by index, so createWaveform needs both to have the same
// length. On the old route the amplitudes are dropped.
void AndroidVibrationManager::CreateWaveform(std::span<const int64_t> timings,
                                             std::span<const int32_t> amplitudes, int repeat) {
    if (!SetUp() || getSDKInt() < kEffectApiLevel) return OldVibrate(timings, repeat);
    const JavaValue args[] = {std::vector<int64_t>(timings.begin(), timings.end()),
                              std::vector<int32_t>(amplitudes.begin(), amplitudes.end()),
                              static_cast<int32_t>(repeat)};
    CreateVibrationEffect("createWaveform", args);
}

void AndroidVibrationManager::CreateVibrationEffect(std::string_view function,
                                                    std::span<const JavaValue> args) {
    if (!SetUp()) return;
    std::optional<JavaObject> effectClass = GetVibrationEffectClass();
    if (!effectClass) return;
    std::optional<JavaObject> effect =
        As<JavaObject>(Bridge().CallStatic(*effectClass, function, JavaType::Object, args));
    if (!effect || !*effect) {
        engine::Log::Warning("AndroidVibrationManager: VibrationEffect." + std::string(function) + " failed");
        return;
    }
    const JavaValue effectArg = *effect;
    Vibrator(std::span(&effectArg, 1));
    // Released after the vibrate call, which still takes the effect as its argument. The class
    // object is cached and stays.
    Bridge().Release(*effect);
}

void AndroidVibrationManager::OldVibrate(int64_t milliseconds) {
    if (!SetUp()) return Fallback(milliseconds, -1);
    const JavaValue arg = milliseconds;
    Vibrator(std::span(&arg, 1));
}

void AndroidVibrationManager::OldVibrate(std::span<const int64_t> pattern, int repeat) {
    if (!SetUp()) {
        // The pattern alternates pauses and vibrations: the vibrations' total stands for it.
        int64_t on = 0;
        // Odd indices are the vibrations: {0, 100, 50, 200} gives 100 + 200 = 300 ms in one go. An
        // empty or pause-only pattern sums to 0 and plays nothing; repeat has no effect here.
        for (size_t i = 1; i < pattern.size(); i += 2) on += pattern[i];
        if (on > 0) Fallback(on, -1);
        return;
    }
    const JavaValue args[] = {std::vector<int64_t>(pattern.begin(), pattern.end()),
                              static_cast<int32_t>(repeat)};
    Vibrator(args);
}

bool AndroidVibrationManager::HasVibrator() {
    if (!_hasVibrator) {
        // Not cached, so haptics are asked afresh on each call; the answer below is kept, with a
        // failed call counting as no.
        if (!SetUp()) return engine::Haptics::Available();
        _hasVibrator =
            As<bool>(Bridge().Call(*vibrator, "hasVibrator", JavaType::Boolean, {})).value_or(false);
    }
    return *_hasVibrator;
}

bool AndroidVibrationManager::HasAmplituideControl() {
    if (!_hasAmplitudeControl) {
        if (!SetUp()) return false;
        // The level is tested first because hasAmplitudeControl also arrived in API level 26;
        // older devices get false without the call.
        _hasAmplitudeControl =
            getSDKInt() >= kEffectApiLevel &&
            As<bool>(Bridge().Call(*vibrator, "hasAmplitudeControl", JavaType::Boolean, {})).value_or(false);
    }
    return *_hasAmplitudeControl;
}

void AndroidVibrationManager::Cancel() {
    if (!SetUp()) return engine::Haptics::Cancel();
    Bridge().Call(*vibrator, "cancel", JavaType::Void, {});
}

int AndroidVibrationManager::getSDKInt() {
    if (!_sdkInt) {
        std::optional<JavaObject> version = Bridge().FindClass("android.os.Build$VERSION");
        std::optional<int32_t> sdk;
        if (version) {
            sdk = As<int32_t>(Bridge().GetStaticField(*version, "SDK_INT", JavaType::Int));
            Bridge().Release(*version);
        }
        // Without an answer, take the oldest behaviour: a plain duration works everywhere.
        if (!sdk && Bridge().IsAvailable())
            engine::Log::Error("AndroidVibrationManager: cannot read SDK_INT");
        // A failed read is cached as 0, which is below kEffectApiLevel and so selects the old
        // calls from then on.
        _sdkInt = sdk.value_or(0);
    }
    return *_sdkInt;
}

int AndroidVibrationManager::GetDefaultAmplitude() {
    if (!defaultAmplitude) {
        std::optional<JavaObject> effectClass = GetVibrationEffectClass();
        std::optional<int32_t> value;
        if (effectClass)
            value = As<int32_t>(Bridge().GetStaticField(*effectClass, "DEFAULT_AMPLITUDE", JavaType::Int));
        defaultAmplitude = value.value_or(-1);  // Android's own DEFAULT_AMPLITUDE is -1
    }
    return *defaultAmplitude;
}

// A failed lookup leaves the field empty and is tried again on the next call. The object returned
// is the cached one, so callers must not release it.
std::optional<JavaObject> AndroidVibrationManager::GetVibrationEffectClass() {
    if (!vibrationEffectClass) vibrationEffectClass = Bridge().FindClass("android.os.VibrationEffect");
    return vibrationEffectClass;
}

void AndroidVibrationManager::ResetForTests() {
    // Has to be cleared together with the vibrator: if it stayed true, SetUp would skip the lookup
    // and report no vibrator.
    setUpDone = false;
    enginePlayerClass.reset();
    currentActivity.reset();
    vibrator.reset();
    vibrationEffectClass.reset();
    defaultAmplitude.reset();
    _hasVibrator.reset();
    _hasAmplitudeControl.reset();
    _sdkInt.reset();
    loggedUnavailable = false;
}

}  // namespace Tessel::Vibration
