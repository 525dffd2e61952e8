// The rating prompt: the store address of the running platform, and the errors when there
// is none or no manager at all.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "support/Asserts.h"
#include "toolkit/services/RatingManager.h"

namespace {

using engine::LogLevel;
using engine::RuntimePlatform;
using Tessel::RatingConf;
using Tessel::RatingManager;

// Checks which store address the rating prompt opens, by reading the "Open URL" lines in the log.
// The fixture lists an address per platform, and each test overrides the running platform before
// calling the manager. OpenRating reports success as a bool, while the static TryOpenRating finds
// the manager in the scene by itself. The platform override is process-wide, so the fixture
// removes it after each test.
constexpr const char* kAndroidUrl = "market://details?id=org.landbrush";
constexpr const char* kIosUrl = "itms-apps://itunes.apple.com/app/id000000";

class RatingManagerTest : public ::testing::Test {
protected:
    RatingManagerTest() {
        // Android appears twice, so that the first test can tell the first match from the last;
        // the second address must not be opened.
        conf.platformsConf = {{RuntimePlatform::Android, kAndroidUrl},
                              {RuntimePlatform::IOS, kIosUrl},
                              {RuntimePlatform::Android, "market://second-entry"}};
    }
    ~RatingManagerTest() override { engine::Platform::SetRuntimePlatformForTests(std::nullopt); }

    RatingManager* AddManager() {
        auto* manager = engine.CreateGameObject("Rating")->AddComponent<RatingManager>();
        manager->conf = &conf;
        return manager;
    }

    engine::Engine engine;
    RatingConf conf;
};

TEST_F(RatingManagerTest, OpensTheFirstAddressListedForTheRunningPlatform) {
    RatingManager* manager = AddManager();
    struct Case {
        RuntimePlatform platform;
        const char* url;
    };
    for (const Case& c : {Case{RuntimePlatform::Android, kAndroidUrl}, Case{RuntimePlatform::IOS, kIosUrl}}) {
        engine::Platform::SetRuntimePlatformForTests(c.platform);
        engine::LogCapture log;
        EXPECT_TRUE(manager->OpenRating());
        // Exactly one address is opened per call, and the next check says which.
        EXPECT_EQ(log.Count(LogLevel::Info, "Open URL: "), 1);
        EXPECT_TRUE(log.Contains(std::string("Open URL: ") + c.url)) << c.url;
    }
}

TEST_F(RatingManagerTest, WithoutAnEntryForThePlatformNothingOpensAndAnErrorIsLogged) {
    RatingManager* manager = AddManager();
    engine::Platform::SetRuntimePlatformForTests(RuntimePlatform::Linux);
    engine::LogCapture log;
    EXPECT_FALSE(manager->OpenRating());
    // A missing configuration ends like a missing platform entry: false and the same error, which
    // makes two in the log.
    manager->conf = nullptr;
    EXPECT_FALSE(manager->OpenRating());
    EXPECT_EQ(log.Count(LogLevel::Error, "OpenRating called but no conf defined for current platform."), 2);
    EXPECT_FALSE(log.Contains("Open URL"));
}

TEST_F(RatingManagerTest, TryOpenRatingUsesTheSceneInstanceOrAssertsThatThereIsNone) {
    engine::Platform::SetRuntimePlatformForTests(RuntimePlatform::Android);
    // Has to run before AddManager, as it needs a scene without an instance.
    EXPECT_EQ(
        testsupport::AssertsDuring([] { RatingManager::TryOpenRating(); }),
        std::vector<std::string>{"TryOpenRating but there is not RatingManager instance in the scene."});
    AddManager();
    // Starts after the failed attempt, so the error count below covers the successful call alone.
    engine::LogCapture log;
    RatingManager::TryOpenRating();
    EXPECT_TRUE(log.Contains(std::string("Open URL: ") + kAndroidUrl));
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

}  // namespace
