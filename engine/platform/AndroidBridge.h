#pragma once
// The narrow door into the Android platform's Java side: find a class, read a static
// field, call a static or an instance method. Off Android the platform's bridge reports
// IsAvailable() false and every call fails (returns nullopt); callers fall back or log.
// Object handles stay valid until Release. Main thread only.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A Java object or class held by the bridge. id 0 is Java's null. javaClass is the
// object's class in JNI form ("android/os/VibrationEffect"), which method signatures need.
struct JavaObject {
    uint64_t id = 0;
    std::string javaClass;
    explicit operator bool() const { return id != 0; }
};

enum class JavaType { Void, Boolean, Int, Long, String, Object };

// An argument or result. monostate stands for void.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string, std::vector<int64_t>,
                               std::vector<int32_t>, JavaObject>;

class AndroidBridge {
public:
    // The engine's Android activity class; its static field "currentActivity" is the
    // running activity.
    static constexpr std::string_view kPlayerClass = "org/landbrush/engine/LandbrushActivity";

    virtual ~AndroidBridge() = default;
    virtual bool IsAvailable() const = 0;
    // className in Java form ("android.os.VibrationEffect", "android.os.Build$VERSION").
    virtual std::optional<JavaObject> FindClass(std::string_view className) = 0;
    virtual std::optional<JavaValue> GetStaticField(const JavaObject& javaClass, std::string_view field,
                                                    JavaType type) = 0;
    virtual std::optional<JavaValue> CallStatic(const JavaObject& javaClass, std::string_view method,
                                                JavaType result, std::span<const JavaValue> args) = 0;
    virtual std::optional<JavaValue> Call(const JavaObject& object, std::string_view method, JavaType result,
                                          std::span<const JavaValue> args) = 0;
    virtual void Release(const JavaObject& object) = 0;

    // The platform's bridge, or the one a test installed.
    static AndroidBridge& Get();
    // Not owned; nullptr restores the platform's bridge.
    static void SetForTests(AndroidBridge* bridge);
};

}  // namespace engine
