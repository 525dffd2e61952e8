#pragma once
// A fresh persistent data folder for one benchmark, so that nothing it saves touches the
// player's own; removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"

class BenchDataFolder {
public:
    explicit BenchDataFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("landbrush-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::Platform::SetPersistentDataPathForTests(path_);
    }
    ~BenchDataFolder() {
        engine::Platform::SetPersistentDataPathForTests({});
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
