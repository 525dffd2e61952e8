/*
 * Sends vibration requests and compares them with what two fake devices record: a haptics backend
 * that notes duration and amplitude, and an Android bridge that writes each vibration down as
 * text. VibrationManager first decides whether a request passes, from its on/off switch, the
 * strength of the last vibration and the time since then. It hands the request to the Android
 * bridge if there is one and otherwise to haptics. Its settings and history are static and outlive
 * a test, so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Haptics.h"
#include "toolkit/feedback/AndroidVibrationManager.h"
#include "toolkit/feedback/IosTapticManager.h"
#include "toolkit/feedback/VibrationManager.h"

namespace {

using engine::JavaObject;
using engine::JavaType;
using engine::JavaValue;
using engine::LogLevel;
using Tessel::Vibration::AndroidVibrationManager;
using Tessel::Vibration::VibrationManager;
using Type = VibrationManager::VibrationType;

// Records the vibrations the device would make.
class FakeHaptics final : public engine::Haptics::Backend {
public:
    bool available = true;
    std::vector<std::pair<int64_t, int>> played;
    bool Available() override { return available; }
    bool Vibrate(int64_t ms, int amplitude) override {
        played.emplace_back(ms, amplitude);
        return true;
    }
    void Cancel() override {}
};

// A minimal Android: the player activity, its vibrator and VibrationEffect, at a chosen API
// level. Records every "vibrate" call as text.
class FakeAndroid final : public engine::AndroidBridge {
public:
    explicit FakeAndroid(int sdk) : sdk_(sdk) {}
    std::vector<std::string> vibrations;
    int findClassCalls = 0;

    bool IsAvailable() const override { return true; }
    // VibrationEffect came with API level 26, so below that the lookup fails as it does on a
    // device. The counter shows whether callers keep what they have found.
    std::optional<JavaObject> FindClass(std::string_view name) override {
        ++findClassCalls;
        if (name == "android.os.VibrationEffect" && sdk_ < 26) return std::nullopt;
        return JavaObject{Id(std::string(name)), std::string(name)};
    }
    std::optional<JavaValue> GetStaticField(const JavaObject& cls, std::string_view field,
                                            JavaType) override {
        if (field == "currentActivity") return JavaValue(JavaObject{Id("activity"), "android/app/Activity"});
        if (field == "SDK_INT") return JavaValue(int32_t(sdk_));
        if (field == "DEFAULT_AMPLITUDE") return JavaValue(int32_t(-1));
        return std::nullopt;
    }
    std::optional<JavaValue> CallStatic(const JavaObject&, std::string_view method, JavaType,
                                        std::span<const JavaValue> args) override {
        std::string text = std::string(method) + "(";
        for (const JavaValue& a : args) text += Text(a) + ",";
        // The call is stored as text under the new handle's id, so a later "vibrate" with that
        // handle prints how its effect was made. next_ moves on only when the handle is returned,
        // which keeps both ids equal.
        effects_[next_] = text + ")";
        return JavaValue(JavaObject{next_++, "android/os/VibrationEffect"});
    }
    std::optional<JavaValue> Call(const JavaObject& object, std::string_view method, JavaType,
                                  std::span<const JavaValue> args) override {
        if (method == "getSystemService") return JavaValue(JavaObject{Id("vibrator"), "android/os/Vibrator"});
        // Amplitude control is claimed at every API level, so a false answer for level 25 has to
        // come from the manager's own check of the level.
        if (method == "hasVibrator" || method == "hasAmplitudeControl") return JavaValue(true);
        if (method == "vibrate") {
            std::string text;
            for (const JavaValue& a : args) text += Text(a) + " ";
            vibrations.push_back(text.substr(0, text.size() - 1));
        }
        return JavaValue();
    }
    void Release(const JavaObject&) override {}

private:
    // A name keeps the id it got first, because try_emplace leaves an existing entry alone; new
    // ids count up from 1.
    uint64_t Id(const std::string& name) {
        auto [it, added] = ids_.try_emplace(name, ids_.size() + 1);
        return it->second;
    }
    std::string Text(const JavaValue& v) {
        // The L suffix tells a Java long from an int in the recorded text, so an argument passed
        // with the wrong width shows up: a duration reads 100L, an amplitude 128.
        if (auto* l = std::get_if<int64_t>(&v)) return std::to_string(*l) + "L";
        if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
        if (auto* o = std::get_if<JavaObject>(&v)) return effects_.count(o->id) ? effects_[o->id] : "object";
        if (auto* a = std::get_if<std::vector<int64_t>>(&v)) {
            std::string s = "[";
            for (int64_t x : *a) s += std::to_string(x) + ";";
            return s + "]";
        }
        return "?";
    }
    int sdk_;
    std::map<std::string, uint64_t> ids_;
    std::map<uint64_t, std::string> effects_;
    // Starts far above the ids given to names, so that Text does not mistake a class or service
    // handle for an effect.
    uint64_t next_ = 1000;
};

class VibrationTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::LogCapture log;
    FakeHaptics haptics;

    void SetUp() override {
        VibrationManager::ResetToDefaults();
        AndroidVibrationManager::ResetForTests();
        engine::Haptics::SetBackendForTests(&haptics);
    }
    void TearDown() override {
        // The static hooks must stop pointing at the fakes before the fakes are destroyed, or
        // later code would call into dead objects.
        engine::Haptics::SetBackendForTests(nullptr);
        engine::AndroidBridge::SetForTests(nullptr);
        AndroidVibrationManager::ResetForTests();
        VibrationManager::ResetToDefaults();
    }
};

// Requests at given times: which go through. Frames last 0.0625 s.
TEST_F(VibrationTest, ThrottlesEqualOrWeakerRequestsWithinTheWindow) {
    struct Request {
        int frame;
        Type type;
        bool vibrates;
    };
    struct Case {
        const char* name;
        std::vector<Request> requests;
    };
    const Case cases[] = {
        {"first request always goes", {{0, Type::SMALL, true}}},
        {"stronger goes at once, weaker waits",
         {{0, Type::MEDIUM, true}, {0, Type::BIG, true}, {1, Type::MEDIUM, false}, {2, Type::MEDIUM, true}}},
        {"same type within the window is dropped, at exactly MinDelay it goes",
         {{0, Type::SMALL, true}, {1, Type::SMALL, false}, {2, Type::SMALL, true}}},
        {"dropped requests do not extend the window",
         {{0, Type::MEDIUM, true},
          {1, Type::MEDIUM, false},
          {2, Type::MEDIUM, true},
          {3, Type::SMALL, false},
          {4, Type::SMALL, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine local;  // game time from 0
        // The last vibration is remembered statically; without this reset it would carry a time
        // from the clock of the previous case's engine.
        VibrationManager::ResetToDefaults();
        // 0.05 is not exact in binary; 0.0625 steps keep "exactly MinDelay" exact.
        VibrationManager::MinDelay = 0.125f;
        haptics.played.clear();
        int frame = 0;
        for (const Request& r : c.requests) {
            // Two frames make 0.125 s, exactly MinDelay, so after a vibration at frame 0 an equal
            // request at frame 2 goes and one at frame 1 does not. In the last case the request
            // dropped at frame 1 must not restart the window, or the one at frame 2 would come
            // only 0.0625 s into it.
            for (; frame < r.frame; ++frame) local.Tick(0.0625f);
            size_t before = haptics.played.size();
            VibrationManager::Vibrate(local, r.type);
            EXPECT_EQ(haptics.played.size() > before, r.vibrates) << "frame " << r.frame;
        }
    }
}

TEST_F(VibrationTest, MediumEveryFrameVibratesAtMostOncePerTenthOfASecond) {
    for (int i = 0; i < 60; ++i) {  // one second at 60 frames per second
        VibrationManager::Vibrate(engine, Type::MEDIUM);
        engine.Tick(1.0f / 60.0f);
    }
    // A window of 0.1 s is 6 frames, giving 60 / 6 = 10 vibrations. Rounding in the summed frame
    // times may stretch it to 7 frames, and then 9 fit, at frames 0, 7 and so on up to 56.
    EXPECT_GE(haptics.played.size(), 9u);
    EXPECT_LE(haptics.played.size(), 10u);
    EXPECT_EQ(haptics.played[0], std::make_pair(int64_t(100), 128));
}

// A gate that freezes the game sets the time scale to 0 while the player keeps painting:
// the window is counted in real time, so the vibrations keep coming.
TEST_F(VibrationTest, TheWindowCountsUnscaledTimeSoAFrozenGameStillVibrates) {
    for (float scale : {0.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        engine::Engine local;
        VibrationManager::ResetToDefaults();
        haptics.played.clear();
        local.SetTimeScale(scale);
        for (int i = 0; i < 60; ++i) {  // one second of real time at 60 frames per second
            VibrationManager::Vibrate(local, Type::MEDIUM);
            local.Tick(1.0f / 60.0f);
        }
        // Counted in scaled time, scale 0 would let through one vibration and scale 0.5 about
        // five.
        EXPECT_GE(haptics.played.size(), 9u);
        EXPECT_LE(haptics.played.size(), 10u);
    }
}

TEST_F(VibrationTest, LogsEachDecisionWithTheExactTexts) {
    VibrationManager::Vibrate(engine, Type::BIG);
    engine.Tick(0.05f);
    VibrationManager::Vibrate(engine, Type::SMALL);
    VibrationManager::Enabled = false;
    VibrationManager::Vibrate(engine, Type::BIG);
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].message, "Vibrate BIG");
    // The refused type comes first, then the vibration it is measured against; the trailing space
    // is part of the text.
    EXPECT_EQ(log.Entries()[1].message,
              "Vibration ignored (lower or equal type SMALL / BIG and delay not done 0.05) ");
    EXPECT_EQ(log.Entries()[2].message, "Vibration disabled");
    EXPECT_EQ(haptics.played.size(), 1u);
    VibrationManager::LogEnabled = false;
    // Vibration is still disabled here, so with logging off even the refusal leaves no entry.
    VibrationManager::Vibrate(engine, Type::BIG);
    EXPECT_EQ(log.Entries().size(), 3u);
}

TEST_F(VibrationTest, StrengthsUseTheirDurationsAndAmplitudes) {
    VibrationManager::MinDelay = 0;
    VibrationManager::Vibrate(engine, Type::SMALL);
    VibrationManager::Vibrate(engine, Type::MEDIUM);
    VibrationManager::Vibrate(engine, Type::BIG);
    // -1 is Android's DEFAULT_AMPLITUDE: BIG leaves the strength to the device.
    EXPECT_EQ(haptics.played, (std::vector<std::pair<int64_t, int>>{{25, 64}, {100, 128}, {300, -1}}));
}

TEST_F(VibrationTest, WithoutBridgeOrHapticsItOnlyLogs) {
    haptics.available = false;
    VibrationManager::Vibrate(engine, Type::BIG);
    // A full second puts the next request outside the window, so it is logged as a vibration too,
    // while the notice about logging only appears once.
    engine.Tick(1.0f);
    VibrationManager::Vibrate(engine, Type::BIG);
    EXPECT_TRUE(haptics.played.empty());
    EXPECT_EQ(log.Count(LogLevel::Info, "vibrations are only logged"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Vibrate BIG"), 2);
}

TEST_F(VibrationTest, OnAndroidTheApiLevelChoosesPlainDurationOrVibrationEffect) {
    struct Case {
        int sdk;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {25, {"100L", "300L"}},
        {26, {"createOneShot(100L,128,)", "createOneShot(300L,-1,)"}},
        {33, {"createOneShot(100L,128,)", "createOneShot(300L,-1,)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdk);
        FakeAndroid android(c.sdk);
        engine::AndroidBridge::SetForTests(&android);
        // Forgets the API level and class handles found through an earlier bridge; otherwise this
        // round would go on using the level of the last one.
        AndroidVibrationManager::ResetForTests();
        // The shared engine does not tick in this test, so without the reset the BIG of the last
        // round would still hold back the next MEDIUM.
        VibrationManager::ResetToDefaults();
        VibrationManager::Vibrate(engine, Type::MEDIUM);
        VibrationManager::Vibrate(engine, Type::BIG);
        EXPECT_EQ(android.vibrations, c.calls);
        EXPECT_TRUE(haptics.played.empty());
        EXPECT_EQ(AndroidVibrationManager::HasAmplituideControl(), c.sdk >= 26);
        EXPECT_TRUE(AndroidVibrationManager::HasVibrator());
        // The API level and the classes are looked up once.
        int lookups = android.findClassCalls;
        AndroidVibrationManager::CreateOneShot(10);
        EXPECT_EQ(android.findClassCalls, lookups);
        // android is destroyed at the end of this round, so the bridge has to be unhooked first.
        engine::AndroidBridge::SetForTests(nullptr);
    }
}

TEST_F(VibrationTest, WaveformsBelowApi26DropTheAmplitudes) {
    FakeAndroid android(21);
    engine::AndroidBridge::SetForTests(&android);
    const int64_t timings[] = {0, 50, 20, 80};
    const int32_t amplitudes[] = {0, 255, 0, 100};
    // Timings alternate between pause and vibration, starting with a pause, and -1 means no
    // repeat. The plain call of older levels has no place for amplitudes, so just the array and
    // the repeat index are recorded.
    AndroidVibrationManager::CreateWaveform(timings, amplitudes, -1);
    EXPECT_EQ(android.vibrations, std::vector<std::string>{"[0;50;20;80;] -1"});
}

TEST_F(VibrationTest, IosTapticIsUnsupportedOffIos) {
    EXPECT_FALSE(Tessel::Vibration::IosTapticManager::IsSupport());
    Tessel::Vibration::IosTapticManager::Impact(Tessel::Vibration::ImpactFeedback::Heavy);  // does nothing
    EXPECT_TRUE(haptics.played.empty());
}

}  // namespace
