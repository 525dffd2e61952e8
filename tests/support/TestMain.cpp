#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "support/Asserts.h"

int main(int argc, char** argv) {
    // Windows open offscreen and sound goes to a silent device, however the tests are started;
    // a value already in the environment wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on log lines through LogCapture; printing them all is noise.
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    // A programmer mistake caught by an engine assert fails the test that made it.
    testsupport::InstallFailingAssertHandler();
    return RUN_ALL_TESTS();
}
