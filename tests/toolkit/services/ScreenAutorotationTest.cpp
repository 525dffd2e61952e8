// Screen autorotation following Android's rotation lock: the query through the bridge,
// what gaining and losing focus change, and what stays when the setting cannot be read.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "toolkit/services/ScreenAutorotation.h"
#include "toolkit/services/ScreenOrientation.h"

namespace {

using engine::JavaObject;
using engine::JavaType;
using engine::JavaValue;
using Tessel::ScreenOrientation;

// An Android whose "accelerometer_rotation" setting is `rotation` (none: the read fails).
class FakeAndroid final : public engine::AndroidBridge {
public:
    std::optional<int32_t> rotation = 1;
    // Give adds to this set and Release removes from it, so a non-empty set after a query means
    // that a handle leaked.
    std::set<uint64_t> live;  // handles given out and not yet released
    std::string queriedKey;

    bool IsAvailable() const override { return true; }
    // Each class name is found and kept as the caller spelled it; the methods below compare that
    // spelling.
    std::optional<JavaObject> FindClass(std::string_view name) override { return Give(std::string(name)); }
    std::optional<JavaValue> GetStaticField(const JavaObject& cls, std::string_view field,
                                            JavaType) override {
        // The first step of the query: the activity comes only from the player class. From there
        // the caller goes on to the content resolver and then to getInt.
        if (cls.javaClass == AndroidBridge::kPlayerClass && field == "currentActivity")
            return JavaValue(*Give("android/app/Activity"));
        return std::nullopt;
    }
    std::optional<JavaValue> CallStatic(const JavaObject& cls, std::string_view method, JavaType,
                                        std::span<const JavaValue> args) override {
        // A call of another shape gets the same answer as a failed read, so a wrongly built query
        // cannot pass for a setting value.
        if (cls.javaClass != "android.provider.Settings$System" || method != "getInt" || args.size() != 2)
            return std::nullopt;
        // The resolver comes first and the key second. get_if gives null for another type, which
        // turns swapped arguments into a refusal rather than an exception.
        const JavaObject* resolver = std::get_if<JavaObject>(&args[0]);
        const std::string* key = std::get_if<std::string>(&args[1]);
        if (!resolver || resolver->javaClass != "android/content/ContentResolver" || !key)
            return std::nullopt;
        // Recorded before the failure below is decided, so a test can see that the query was made
        // even when no value comes back.
        queriedKey = *key;
        if (!rotation) return std::nullopt;
        return JavaValue(*rotation);
    }
    std::optional<JavaValue> Call(const JavaObject& object, std::string_view method, JavaType,
                                  std::span<const JavaValue>) override {
        if (object.javaClass == "android/app/Activity" && method == "getContentResolver")
            return JavaValue(*Give("android/content/ContentResolver"));
        return std::nullopt;
    }
    void Release(const JavaObject& object) override { live.erase(object.id); }

private:
    std::optional<JavaObject> Give(std::string javaClass) {
        // Incremented before use, so the ids begin at 1, none repeats, and 0 is never a live
        // handle.
        live.insert(++next_);
        return JavaObject{next_, std::move(javaClass)};
    }
    uint64_t next_ = 0;
};

class ScreenAutorotationTest : public ::testing::Test {
protected:
    ScreenAutorotationTest() {
        // The orientation settings are static and outlive a test, so they are reset both before
        // and after it.
        ScreenOrientation::ResetToDefaults();
        engine::AndroidBridge::SetForTests(&android);
        engine.CreateGameObject("Autorotation")->AddComponent<Tessel::ScreenAutorotation>();
    }
    ~ScreenAutorotationTest() override {
        // The bridge pointer is global and the fake is a member of this fixture, so it must be
        // taken out before the fake is destroyed.
        engine::AndroidBridge::SetForTests(nullptr);
        ScreenOrientation::ResetToDefaults();
    }
    // Each permitted orientation adds 1, so the result runs from 0 for a locked screen to 4 for
    // free rotation.
    static int AllowedCount() {
        return ScreenOrientation::autorotateToPortrait + ScreenOrientation::autorotateToPortraitUpsideDown +
               ScreenOrientation::autorotateToLandscapeLeft + ScreenOrientation::autorotateToLandscapeRight;
    }

    // Declared before the engine and therefore destroyed after it, so the fake outlives the
    // component that queries it.
    FakeAndroid android;
    engine::Engine engine;
};

TEST_F(ScreenAutorotationTest, GainingFocusFollowsTheRotationLockInAllFourOrientations) {
    struct Case {
        int32_t setting;
        int allowed;
    };
    // Going 0, 1, 0 shows that the permissions are both taken away and given back. The last case
    // shows that 1 alone means unlocked: a setting of 2 permits nothing.
    for (const Case& c : {Case{0, 0}, Case{1, 4}, Case{0, 0}, Case{2, 0}}) {
        SCOPED_TRACE(c.setting);
        android.rotation = c.setting;
        engine.SendApplicationFocus(true);
        EXPECT_EQ(android.queriedKey, "accelerometer_rotation");
        EXPECT_EQ(AllowedCount(), c.allowed);
        // The mode becomes AutoRotation even when no orientation is permitted; the lock acts
        // through the four permissions only.
        EXPECT_EQ(ScreenOrientation::orientation, ScreenOrientation::Mode::AutoRotation);
        EXPECT_TRUE(android.live.empty()) << android.live.size() << " Android objects not released";
    }
}

TEST_F(ScreenAutorotationTest, LosingFocusChangesNothing) {
    // A locked setting, so that a query made by mistake would bring the count from the default 4
    // down to 0.
    android.rotation = 0;
    engine.SendApplicationFocus(false);
    EXPECT_EQ(AllowedCount(), 4);
    EXPECT_EQ(ScreenOrientation::orientation, ScreenOrientation::Mode::Portrait);
    // Still empty, so the setting was not even asked for.
    EXPECT_TRUE(android.queriedKey.empty());
}

TEST_F(ScreenAutorotationTest, AnUnreadableSettingLeavesTheOrientationsAsTheyWereAndReleasesTheQuery) {
    android.rotation = 0;
    engine.SendApplicationFocus(true);
    // Brought to 0 first, because 0 differs from the default 4: a failed read that restored the
    // defaults would then show up below.
    ASSERT_EQ(AllowedCount(), 0);
    android.rotation.reset();
    engine::LogCapture log;
    engine.SendApplicationFocus(true);
    // The second failure must add no second log line, hence the count of 1 for two failed reads.
    engine.SendApplicationFocus(true);
    EXPECT_EQ(AllowedCount(), 0);
    EXPECT_TRUE(android.live.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "the Android rotation setting cannot be read"), 1);
}

TEST_F(ScreenAutorotationTest, OffAndroidTheOrientationSettingsStayAsTheyWere) {
    engine::AndroidBridge::SetForTests(nullptr);  // this machine's bridge: unavailable
    // Moves the permissions away from their defaults, so that writing either the defaults or full
    // rotation would be noticed.
    ScreenOrientation::AllowAll(false);
    engine::LogCapture log;
    engine.SendApplicationFocus(true);
    EXPECT_EQ(AllowedCount(), 0);
    EXPECT_EQ(ScreenOrientation::orientation, ScreenOrientation::Mode::Portrait);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
