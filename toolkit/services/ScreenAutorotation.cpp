/*
 * Copies Android's rotation setting into ScreenOrientation when focus is gained. The query goes
 * through the Java bridge in steps, each needing the one before: player class, current activity,
 * content resolver, then the read through the settings class. A step that yields nothing ends the
 * query with nullopt, and the handles gathered so far are released together on return.
 */
#include "toolkit/services/ScreenAutorotation.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "toolkit/services/ScreenOrientation.h"

ENGINE_REGISTER_TYPE(Tessel::ScreenAutorotation);

namespace Tessel {

using engine::AndroidBridge;
using engine::JavaObject;
using engine::JavaType;
using engine::JavaValue;

namespace {

// A failed call and a value of another type both give nullopt, so the caller needs a single test.
template <class V>
std::optional<V> As(const std::optional<JavaValue>& value) {
    if (value)
        if (const V* v = std::get_if<V>(&*value)) return *v;
    return std::nullopt;
}

// Releases every Java handle taken during one query, on every way out of it.
class HeldObjects {
public:
    explicit HeldObjects(AndroidBridge& bridge) : bridge_(bridge) {}
    ~HeldObjects() {
        for (auto it = held_.rbegin(); it != held_.rend(); ++it) bridge_.Release(*it);
    }
    // A copy would release the same handles a second time.
    HeldObjects(const HeldObjects&) = delete;
    HeldObjects& operator=(const HeldObjects&) = delete;
    // Passes on only handles that are present and non-null, so a null Java object counts as a
    // failed step and is not queued for release.
    std::optional<JavaObject> Keep(std::optional<JavaObject> object) {
        if (object && *object) {
            held_.push_back(*object);
            return object;
        }
        return std::nullopt;
    }

private:
    AndroidBridge& bridge_;
    std::vector<JavaObject> held_;
};

}  // namespace

std::optional<bool> ScreenAutorotation::ReadAndroidAutoRotation() {
    AndroidBridge& bridge = AndroidBridge::Get();
    if (!bridge.IsAvailable()) return std::nullopt;
    // Declared before the first handle is taken, so each return below releases whatever was
    // gathered by then.
    HeldObjects held(bridge);
    auto player = held.Keep(bridge.FindClass(std::string(AndroidBridge::kPlayerClass)));
    if (!player) return std::nullopt;
    auto activity =
        held.Keep(As<JavaObject>(bridge.GetStaticField(*player, "currentActivity", JavaType::Object)));
    if (!activity) return std::nullopt;
    auto resolver =
        held.Keep(As<JavaObject>(bridge.Call(*activity, "getContentResolver", JavaType::Object, {})));
    if (!resolver) return std::nullopt;
    auto settings = held.Keep(bridge.FindClass("android.provider.Settings$System"));
    if (!settings) return std::nullopt;
    const JavaValue args[] = {*resolver, std::string("accelerometer_rotation")};
    std::optional<int32_t> value = As<int32_t>(bridge.CallStatic(*settings, "getInt", JavaType::Int, args));
    if (!value) return std::nullopt;
    // A value other than 1, such as 0, means off; nullopt is kept for a failed read.
    return *value == 1;
}

void ScreenAutorotation::OnApplicationFocus(bool focused) {
    if (!focused) return;
    std::optional<bool> autoRotation = ReadAndroidAutoRotation();
    if (!autoRotation) {
        if (!loggedUnavailable_) {
            loggedUnavailable_ = true;
            engine::Log::Info(
                "ScreenAutorotation: the Android rotation setting cannot be read here; "
                "the screen orientation settings are left as they are");
        }
        return;
    }
    ScreenOrientation::AllowAll(*autoRotation);
    // The mode becomes AutoRotation even when the setting is off; the four flags alone then carry
    // the lock.
    ScreenOrientation::orientation = ScreenOrientation::Mode::AutoRotation;
}

}  // namespace Tessel
