/*
 * Switches the engine's single assert handler between one that fails the running test and throws,
 * and a recorder that lasts for one call.
 */
#include "support/Asserts.h"

#include <gtest/gtest.h>

namespace testsupport {

void InstallFailingAssertHandler() {
    engine::SetAssertHandler([](const engine::AssertFailure& failure) {
        ADD_FAILURE_AT(failure.file, failure.line)
            << "engine assert failed: " << failure.message << " (" << failure.condition << ")";
        throw AssertThrown{failure};
    });
}

std::vector<std::string> AssertsDuring(const std::function<void()>& action) {
    std::vector<std::string> fired;
    // The replaced handler comes back even when the action throws, and before `fired`, which the
    // recorder holds by reference, is destroyed.
    struct Restore {
        engine::AssertHandler previous;
        ~Restore() { engine::SetAssertHandler(std::move(previous)); }
    } restore{engine::SetAssertHandler(
        [&fired](const engine::AssertFailure& failure) { fired.push_back(failure.message); })};
    action();
    if (fired.empty()) ADD_FAILURE() << "expected an engine assert; none fired";
    return fired;
}

}  // namespace testsupport
