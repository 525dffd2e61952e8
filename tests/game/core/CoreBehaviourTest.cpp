/*
 * Checks how a component finds its CoreDef through the providers above it, and when the answer is
 * kept. A found asset is cached, while a failed lookup is repeated on the next call.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/CoreBehaviour.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "support/Asserts.h"

namespace {

// Adds nothing: it is only a concrete component through which to call the inherited lookup.
class Reader final : public CoreBehaviour {};

class CoreBehaviourTest : public ::testing::Test {
protected:
    engine::Engine engine;
    CoreDef def;
};

TEST_F(CoreBehaviourTest, FindsTheNearestProviderAboveAndCachesItsAsset) {
    CoreDef other;
    auto* top = engine.CreateGameObject("Top");
    top->AddComponent<CoreDefProvider>()->coreDef = &other;
    auto* middle = engine.CreateGameObject("Middle", top->transform());
    auto* provider = middle->AddComponent<CoreDefProvider>();
    provider->coreDef = &def;
    auto* leaf = engine.CreateGameObject(
        "Leaf", engine.CreateGameObject("Inactive", middle->transform())->transform());
    // The reader's direct parent is inactive, so the lookup has to climb through an inactive
    // object to reach Middle. It must also stop there, as Top offers another asset.
    leaf->transform()->parent()->gameObject()->SetActive(false);
    Reader* reader = leaf->AddComponent<Reader>();

    EXPECT_EQ(reader->CoreDef(), &def);
    provider->coreDef = &other;
    EXPECT_EQ(reader->CoreDef(), &def) << "the first result is cached";
}

TEST_F(CoreBehaviourTest, WithoutAProviderTheLookupLogsTheFixedErrorAndCachesNothing) {
    auto* parent = engine.CreateGameObject("Parent");
    auto* lonely = engine.CreateGameObject("Lonely", parent->transform());
    Reader* reader = lonely->AddComponent<Reader>();
    // The whole list is compared, so the lookup must raise this one message and no other.
    EXPECT_EQ(
        testsupport::AssertsDuring([&] { EXPECT_EQ(reader->CoreDef(), nullptr); }),
        std::vector<std::string>{"Object Lonely is a CoreBehaviour but not a child of a CoreDefProvider and "
                                 "cannot get a CoreDef reference"});
    // Only a lookup that did not keep its earlier null can see a provider added now.
    parent->AddComponent<CoreDefProvider>()->coreDef = &def;
    EXPECT_EQ(reader->CoreDef(), &def);
}

TEST_F(CoreBehaviourTest, AProviderWithoutAnAssetGivesNothingAndTheNextLookupTriesAgain) {
    auto* root = engine.CreateGameObject("Root");
    auto* provider = root->AddComponent<CoreDefProvider>();
    Reader* reader = root->AddComponent<Reader>();
    engine::LogCapture log;
    EXPECT_EQ(reader->CoreDef(), nullptr);
    // Unlike a missing provider, one whose asset is not set yet yields null without a log entry.
    EXPECT_TRUE(log.Entries().empty());
    provider->coreDef = &def;
    EXPECT_EQ(reader->CoreDef(), &def);
}

}  // namespace
