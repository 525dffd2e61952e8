#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on log lines through LogCapture; printing them all is noise.
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
