#pragma once
// Engine asserts in tests: every test program installs a handler under which an assert
// fails the running test at once (a failure at the assert's file and line, then an
// exception out of the code that asserted). AssertsDuring is for a test that provokes one
// on purpose.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Assert.h"

namespace testsupport {

// Thrown by the test handlers, so that the code past a failed assert does not run.
struct AssertThrown {
    engine::AssertFailure failure;
};

void InstallFailingAssertHandler();

// Runs `action` under a handler that records each failed assert and returns, so that the
// code goes on along its safe path; returns the messages in order. If none fires, the
// test fails.
std::vector<std::string> AssertsDuring(const std::function<void()>& action);

}  // namespace testsupport
