#pragma once
// Small named settings kept between runs (ints, floats, strings), stored as one JSON file,
// "preferences.json", in the persistent data folder. Every change is written at once
// (atomically). An unreadable file is moved aside and the preferences start empty.
// A subsystem: engine.Get<Preferences>(); each engine reads the file itself, on first use
// and again when the data folder changes (tests point it at their own folder).
// Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace engine {

class Preferences final : public Subsystem {
public:
    using Subsystem::Subsystem;

    bool HasKey(std::string_view key);
    // The stored value, or `fallback` when the key is absent or holds another kind.
    int GetInt(std::string_view key, int fallback = 0);
    float GetFloat(std::string_view key, float fallback = 0);
    std::string GetString(std::string_view key, std::string_view fallback = {});
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Forgets every preference and removes the file.
    void DeleteAll();

    static constexpr const char* kFileName = "preferences.json";

private:
    using Json = nlohmann::ordered_json;
    // The values of the current data folder's file, read if the folder changed.
    Json& Values();
    const Json* Find(std::string_view key);
    void Set(std::string_view key, Json value);
    void Write();

    std::filesystem::path file_;
    Json values_ = Json::object();
};

}  // namespace engine
