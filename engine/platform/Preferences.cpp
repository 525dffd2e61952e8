#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
// The preferences of one data folder, read on first use. Reloaded when the folder
// changes (tests point it at their own folder).
struct Store {
    fs::path file;
    Json values = Json::object();
};

Store& Current() {
    static Store store;
    fs::path file = Platform::PersistentDataPath() / Preferences::kFileName;
    if (store.file == file) return store;
    store.file = file;
    store.values = Json::object();
    if (!FileSystem::Exists(file)) return store;
    std::string text;
    if (FileStatus status = FileSystem::ReadAllText(file, text); !status) {
        Log::Error("Preferences: " + status.error);
        return store;
    }
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_object()) {
        store.values = std::move(parsed);
        return store;
    }
    fs::path aside;
    if (FileStatus moved = FileSystem::MoveAside(file, "corrupt", aside))
        Log::Error("Preferences: " + file.string() + " is not a JSON object; moved it to " + aside.string() +
                   " and started with no preferences");
    else
        Log::Error("Preferences: " + file.string() + " is not a JSON object and could not be moved aside (" +
                   moved.error + "); starting with no preferences");
    return store;
}

void Write(Store& store) {
    if (FileStatus status = FileSystem::WriteAllTextAtomic(store.file, store.values.dump()); !status)
        Log::Error("Preferences: " + status.error);
}

template <class V>
void Set(std::string_view key, V value) {
    Store& store = Current();
    store.values[std::string(key)] = value;
    Write(store);
}

const Json* Find(std::string_view key) {
    const Json& values = Current().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}
}  // namespace

bool Preferences::HasKey(std::string_view key) { return Find(key) != nullptr; }

int Preferences::GetInt(std::string_view key, int fallback) {
    const Json* v = Find(key);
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
    Store& store = Current();
    if (store.values.erase(std::string(key)) > 0) Write(store);
}

void Preferences::DeleteAll() {
    Store& store = Current();
    store.values = Json::object();
    if (FileStatus status = FileSystem::Remove(store.file); !status)
        Log::Error("Preferences: " + status.error);
}

}  // namespace engine
