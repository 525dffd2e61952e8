#include "toolkit/foundation/PersitantDataUtils.h"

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

PersitantDataUtils::ReadResult PersitantDataUtils::ReadText(const std::string& fullPath, std::string& text) {
    Log::Info("Loading " + fullPath);
    if (!FileSystem::Exists(fullPath)) return ReadResult::Missing;
    if (FileStatus status = FileSystem::ReadAllText(fullPath, text); !status) {
        KeepUnreadable(fullPath, status.error);
        return ReadResult::Failed;
    }
    return text.empty() ? ReadResult::Empty : ReadResult::Ok;
}

bool PersitantDataUtils::ParseJson(const std::string& text, engine::Json& out, std::string_view file,
                                   std::string& error) {
    try {
        out = engine::Json::parse(text);
        return true;
    } catch (const engine::Json::exception& e) {
        error = std::string(file) + ": not valid JSON: " + e.what();
        return false;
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
    if (subPath.empty()) return;
    const std::string path = GetFullPersitantPath(subPath);
    if (FileStatus status = FileSystem::Remove(path); !status)
        Log::Error("PersitantDataUtils.RemoveData: " + status.error);
}

}  // namespace Tessel
