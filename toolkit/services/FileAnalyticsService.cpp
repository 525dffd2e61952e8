#include "toolkit/services/FileAnalyticsService.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Tessel {

void FileAnalyticsService::AddProgressionEvent(ProgressionStatus status, std::string_view progression) {
    Append(status, progression, nullptr);
}

void FileAnalyticsService::AddProgressionEvent(ProgressionStatus status, std::string_view progression,
                                               int32_t score) {
    Append(status, progression, &score);
}

// Appending (rather than rewriting the file atomically) keeps each event's cost constant;
// a crash can at worst cut the last line, which a reader skips.
void FileAnalyticsService::Append(ProgressionStatus status, std::string_view progression,
                                  const int32_t* score) {
    nlohmann::ordered_json line = {{"status", StatusName(status)}, {"progression", progression}};
    if (score) line["score"] = *score;
    if (!buildVersion_.empty()) line["build"] = buildVersion_;

    const std::filesystem::path folder = engine::Platform::PersistentDataPath();
    const std::filesystem::path path = folder / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The stream only reaches the file when it is flushed and closed: a full disk shows there.
    errno = 0;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line.dump() << '\n' << std::flush;
    if (out) out.close();
    if (out.fail()) {
        const int reason = errno;
        engine::Log::Error("FileAnalyticsService: cannot append the event " + line.dump() + " to " +
                           path.string() + ": " + (reason ? std::strerror(reason) : "the write failed"));
    }
}

}  // namespace Tessel
