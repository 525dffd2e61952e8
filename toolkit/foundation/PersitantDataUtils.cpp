/*
 * Reads, writes and deletes text files below the persistent data folder, and classifies each read
 * so that the header's templates can turn the text into records. A load removes stale temporaries,
 * then goes through ReadText and ParseJson; text that fails in either step reaches KeepUnreadable,
 * while a missing or empty file does not. A save passes finished text to WriteText. No state is
 * held between calls, so each one works from its path alone.
 */
#include "toolkit/foundation/PersitantDataUtils.h"

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <filesystem>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace Tessel {

using engine::FileStatus;
using engine::FileSystem;
namespace Log = engine::Log;

std::string PersitantDataUtils::GetFullPersitantPath(std::string_view subPath) {
    return engine::Platform::PersistentDataPath().string() + "/" + std::string(subPath);
}

// Failed means the file has already been handed to KeepUnreadable, so LoadData calls that itself
// only for text that was read but did not parse. The content of text counts only when the result
// is Ok.
PersitantDataUtils::ReadResult PersitantDataUtils::ReadText(const std::string& fullPath, std::string& text) {
    Log::Info("Loading " + fullPath);
    if (!FileSystem::Exists(fullPath)) return ReadResult::Missing;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(fullPath, ec);
    // A size that cannot be obtained is not an error yet: the check is skipped and the read below
    // reports its own failure. The limit is inclusive, so 1048576 bytes pass and 1048577 are
    // refused.
    if (!ec && size > kLimits.maxBytes) {
        KeepUnreadable(fullPath, fullPath + ": too large: " + std::to_string(size) +
                                     " bytes, more than the limit of " + std::to_string(kLimits.maxBytes));
        return ReadResult::Failed;
    }
    if (FileStatus status = FileSystem::ReadAllText(fullPath, text); !status) {
        KeepUnreadable(fullPath, status.error);
        return ReadResult::Failed;
    }
    return text.empty() ? ReadResult::Empty : ReadResult::Ok;
}

bool PersitantDataUtils::ParseJson(const std::string& text, engine::Json& out, std::string_view file,
                                   std::string& error) {
    if (engine::ParseJsonLimited(text, kLimits, out, error)) return true;
    error = std::string(file) + ": " + error;
    return false;
}

// A write's temporary file is "<file>.tmp-<pid>"; one whose process is gone was left by a
// crash (or a kill) in the middle of a write and is never read.
void PersitantDataUtils::RemoveStaleTemporaries(const std::string& fullPath) {
    const std::filesystem::path path(fullPath);
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    // With an error code, a folder that is missing or cannot be listed ends the loop before its
    // first pass instead of throwing.
    std::filesystem::directory_iterator it(path.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string pid = name.substr(prefix.size());
        long value = 0;
        auto [last, parsed] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
        // The whole suffix must be a positive number: "save.json.tmp-412" gives 412, while
        // "save.json.tmp-412x" is left alone. Zero and negative values are refused because kill
        // takes them for process groups.
        if (parsed != std::errc() || last != pid.data() + pid.size() || value <= 0) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. Other errors, such
        // as lacking permission, still mean it exists, so ESRCH alone counts as gone.
        if (::kill(static_cast<pid_t>(value), 0) == 0 || errno != ESRCH) continue;  // still writing
        if (FileStatus removed = FileSystem::Remove(it->path()))
            Log::Warning("PersitantDataUtils: removed " + it->path().string() +
                         ", left by a write that did not finish");
        else
            Log::Error("PersitantDataUtils: " + removed.error);
    }
}

// Moving the file aside (rather than letting a fresh record overwrite it) keeps the
// player's progress recoverable by hand.
void PersitantDataUtils::KeepUnreadable(const std::string& fullPath, const std::string& reason) {
    Log::Error("PersitantDataUtils.LoadData: " + reason);
    std::filesystem::path aside;
    if (FileStatus moved = FileSystem::MoveAside(fullPath, "corrupt", aside))
        Log::Warning("PersitantDataUtils: kept the unreadable file " + fullPath + " as " + aside.string());
    else
        Log::Error("PersitantDataUtils: could not keep the unreadable file: " + moved.error);
}

bool PersitantDataUtils::WriteText(std::string_view subPath, const std::string& text) {
    if (subPath.empty()) {
        Log::Error("PersitantDataUtils.SaveData: no file name given; nothing written");
        return false;
    }
    const std::string path = GetFullPersitantPath(subPath);
    if (FileStatus status = FileSystem::WriteAllTextAtomic(path, text); !status) {
        Log::Error("PersitantDataUtils.SaveData: " + status.error);
        return false;
    }
    return true;
}

void PersitantDataUtils::RemoveData(std::string_view subPath) {
    // An empty name would resolve to the data folder itself, so it must never reach Remove.
    if (subPath.empty()) return;
    const std::string path = GetFullPersitantPath(subPath);
    if (FileStatus status = FileSystem::Remove(path); !status)
        Log::Error("PersitantDataUtils.RemoveData: " + status.error);
}

}  // namespace Tessel
