/*
 * Checks what a failed engine assert does: under the test handlers it is collected as a message or
 * fails the running test, and under the default handler it prints the place and message and ends
 * the process.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "support/Asserts.h"

namespace {

TEST(Assert, AWiringMistakeReachesTheInstalledHandlerAndTheCallerTakesItsSafePath) {
    engine::Engine engine;
    engine::GameObject* parent = engine.CreateGameObject("Parent");
    engine::GameObject* child = engine.CreateGameObject("Child", parent->transform());
    EXPECT_EQ(
        testsupport::AssertsDuring([&] { parent->transform()->SetParent(child->transform()); }),
        std::vector<std::string>{"Transform::SetParent: cannot parent an object under its own descendant"});
    // The refused call leaves the hierarchy as it was, so no cycle can form.
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    EXPECT_EQ(child->transform()->parent(), parent->transform());
}

TEST(Assert, TheTestHandlerFailsTheRunningTestAndStopsTheCode) {
    bool ranPast = false;
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                // The handler reports the failure and then throws, so the next line is not
                // reached.
                ENGINE_ASSERT(1 + 1 == 3, "arithmetic is broken");
                ranPast = true;
            } catch (const testsupport::AssertThrown& thrown) {
                EXPECT_STREQ(thrown.failure.condition, "1 + 1 == 3");
            }
        },
        "engine assert failed: arithmetic is broken");
    EXPECT_FALSE(ranPast);
}

TEST(AssertDeathTest, TheDefaultHandlerPrintsFileLineAndMessageAndAborts) {
    // The block runs in a child process, so clearing the handler there leaves this process's
    // handler in place.
    EXPECT_DEATH(
        {
            engine::SetAssertHandler({});
            ENGINE_FAIL("the pool has no template");
        },
        "AssertTest\\.cpp:[0-9]+: the pool has no template");
}

}  // namespace
