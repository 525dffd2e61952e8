/*
 * Keeps settings in memory as one JSON object and mirrors them to a file. Reads and changes start
 * at Values, which loads the file whenever its path differs from the last one loaded; a change
 * then rewrites the whole file through Write.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace fs = std::filesystem;

Preferences::Json& Preferences::Values() {
    fs::path file = Platform::PersistentDataPath() / kFileName;
    if (file_ == file) return values_;
    // Recorded before the read, so a missing or unreadable file is not tried again on every
    // access.
    file_ = file;
    values_ = Json::object();
    if (!FileSystem::Exists(file)) return values_;
    std::string text;
    if (FileStatus status = FileSystem::ReadAllText(file, text); !status) {
        Log::Error("Preferences: " + status.error);
        return values_;
    }
    // The false turns exceptions off: malformed text yields a discarded value, which fails
    // is_object just as a valid "[1, 2]" does.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_object()) {
        values_ = std::move(parsed);
        return values_;
    }
    fs::path aside;
    if (FileStatus moved = FileSystem::MoveAside(file, "corrupt", aside))
        Log::Error("Preferences: " + file.string() + " is not a JSON object; moved it to " + aside.string() +
                   " and started with no preferences");
    else
        Log::Error("Preferences: " + file.string() + " is not a JSON object and could not be moved aside (" +
                   moved.error + "); starting with no preferences");
    return values_;
}

// Relies on Values having run first, since that is what sets file_.
void Preferences::Write() {
    if (FileStatus status = FileSystem::WriteAllTextAtomic(file_, values_.dump()); !status)
        Log::Error("Preferences: " + status.error);
}

void Preferences::Set(std::string_view key, Json value) {
    Values()[std::string(key)] = std::move(value);
    Write();
}

// The pointer leads into values_, so use it before the next change or reload.
const Preferences::Json* Preferences::Find(std::string_view key) {
    const Json& values = Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

bool Preferences::HasKey(std::string_view key) { return Find(key) != nullptr; }

int Preferences::GetInt(std::string_view key, int fallback) {
    const Json* v = Find(key);
    // A stored 2.5 gives the fallback here, whereas GetFloat accepts integers too: SetInt of 3
    // reads back as 3.0.
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const Json* v = Find(key);
    return v && v->is_number() ? v->get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
    if (Values().erase(std::string(key)) > 0) Write();
}

void Preferences::DeleteAll() {
    // Calling Values first also brings file_ up to date, so the file removed is the current
    // folder's.
    Values() = Json::object();
    if (FileStatus status = FileSystem::Remove(file_); !status) Log::Error("Preferences: " + status.error);
}

}  // namespace engine
