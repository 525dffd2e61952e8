#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "fuzz/Checks.h"

namespace fuzzchecks {

std::string ScratchFolder() {
    static const std::string folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::exists("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::filesystem::path path = base / ("landbrush-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path, ec);
        return path.string();
    }();
    return folder;
}

void Prepare() {
    // Bad input is the point here: the errors it earns would only slow the run down. Lines
    // below the printed level are dropped, and no level is above Error.
    engine::Log::SetPrintLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
    engine::Platform::SetPersistentDataPathForTests(std::filesystem::path(ScratchFolder()) / "data");
}

}  // namespace fuzzchecks
