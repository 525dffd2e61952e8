#pragma once
// Small named settings kept between runs (ints, floats, strings), stored as one JSON file,
// "preferences.json", in the persistent data folder. Every change is written at once
// (atomically). An unreadable file is moved aside and the preferences start empty.
// Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static bool HasKey(std::string_view key);
    // The stored value, or `fallback` when the key is absent or holds another kind.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    // Forgets every preference and removes the file.
    static void DeleteAll();

    static constexpr const char* kFileName = "preferences.json";
};

}  // namespace engine
