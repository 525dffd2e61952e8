#pragma once
// A fixture for reading data: an engine over an empty assets folder of the test's own,
// removed afterwards, and Write to put files in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace testsupport {

class AssetsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        root = std::filesystem::temp_directory_path() /
               ("landbrush-assets-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{root});
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testsupport
