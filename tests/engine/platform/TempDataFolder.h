/*
 * Redirects the process-wide persistent data path to a private folder for as long as the object
 * lives. The process id and test name in the folder's name keep parallel test runs apart. Create
 * it before anything that reads or saves data, and hold only one at a time, since the destructor
 * clears the shared path.
 */
#pragma once
// A fresh, empty persistent data folder for one test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Platform.h"

namespace testing_support {

class TempDataFolder {
public:
    TempDataFolder() {
        // Null outside a running test, so construct this only inside one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have "/" in their names, which would create nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ =
            std::filesystem::temp_directory_path() / ("landbrush-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Platform::SetPersistentDataPathForTests(path_);
    }
    ~TempDataFolder() {
        engine::Platform::SetPersistentDataPathForTests({});
        // With an error code a failed removal is ignored instead of throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

    // A missing file reads as an empty string.
    std::string Read(const std::string& file) const {
        std::ifstream in(path_ / file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(path_ / file, std::ios::binary) << text;
    }
    // Names of the files in the folder that start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_)) {
            std::string n = e.path().filename().string();
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        }
        return out;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
