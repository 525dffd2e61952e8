#include <filesystem>
#include <fstream>
#include <optional>

#include "fuzz/Checks.h"
#include "game/core/SavedData.h"
#include "toolkit/foundation/PersitantDataUtils.h"

namespace fuzzchecks {

using Tessel::PersitantDataUtils;

namespace {

// What a read record promises: no negative count, no level index past the last one.
std::string Broken(const SavedData& record) {
    for (const auto& [type, count] : record.inventory)
        if (count < 0) return "a negative count was read: " + std::to_string(count);
    if (record.inventory.GetCount(SavedDataTUType::LEVEL_IDX) > SavedData::kMaxLevelIdx)
        return "a level index past the last one was read";
    return "";
}

}  // namespace

std::string CheckSave(Bytes input) {
    const std::string text(input.begin(), input.end());
    // As the game loads it: from the file, which goes aside when it cannot be read.
    const std::filesystem::path folder = std::filesystem::path(ScratchFolder()) / "data";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    std::ofstream(folder / "save.json", std::ios::binary) << text;
    std::optional<SavedData> loaded;
    const bool read = PersitantDataUtils::LoadData<SavedData>("save.json", loaded);
    if (read != loaded.has_value()) return "LoadData's answer and its record disagree";
    const bool keptAside = !std::filesystem::exists(folder / "save.json");
    if (!read && !text.empty() && !keptAside)
        return "an unreadable save was left where a fresh one would overwrite it";
    if (!read) return "";
    if (std::string broken = Broken(*loaded); !broken.empty()) return broken;

    // Written back and read again, the record is the same.
    const std::string written = PersitantDataUtils::ToJson(*loaded);
    SavedData again;
    std::string error;
    if (!PersitantDataUtils::FromJson(written, again, "written", error))
        return "the record written back does not read: " + error;
    if (PersitantDataUtils::ToJson(again) != written) return "the record changed in a write and a read";
    return "";
}

}  // namespace fuzzchecks
