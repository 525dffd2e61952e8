/*
 * Decides which AndroidBridge the rest of the engine talks to: an installed one if its pointer is
 * set, otherwise a shared fallback whose queries all answer "not available" or nullopt.
 */
#include "engine/platform/AndroidBridge.h"

namespace engine {

namespace {
// Every platform this project builds for today is reached without Java; an Android build
// supplies a JNI bridge here.
class UnavailableBridge final : public AndroidBridge {
public:
    bool IsAvailable() const override { return false; }
    std::optional<JavaObject> FindClass(std::string_view) override { return std::nullopt; }
    std::optional<JavaValue> GetStaticField(const JavaObject&, std::string_view, JavaType) override {
        return std::nullopt;
    }
    std::optional<JavaValue> CallStatic(const JavaObject&, std::string_view, JavaType,
                                        std::span<const JavaValue>) override {
        return std::nullopt;
    }
    std::optional<JavaValue> Call(const JavaObject&, std::string_view, JavaType,
                                  std::span<const JavaValue>) override {
        return std::nullopt;
    }
    void Release(const JavaObject&) override {}
};

// A function-local static handed out by reference, so Get reads the same pointer SetForTests
// writes; it starts null.
AndroidBridge*& Override() {
    static AndroidBridge* bridge = nullptr;
    return bridge;
}
}  // namespace

AndroidBridge& AndroidBridge::Get() {
    // Checked on every call, so a reference kept from an earlier Get does not follow a later
    // change.
    if (Override()) return *Override();
    static UnavailableBridge unavailable;
    return unavailable;
}

void AndroidBridge::SetForTests(AndroidBridge* bridge) { Override() = bridge; }

}  // namespace engine
