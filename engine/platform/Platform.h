#pragma once
// What the game asks of the device: where its files live, which platform and language it
// runs on, and opening an address. Main thread only.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/platform/SystemLanguage.h"

namespace engine {

// Stored as integers in data: append new values at the end.
enum class RuntimePlatform : int { Unknown = 0, Linux, Windows, MacOS, Android, IOS, Web };

class Platform {
public:
    // The per-user folder for saved data and preferences (it may not exist yet; writes
    // create it). Linux: $XDG_DATA_HOME/landbrush, or ~/.local/share/landbrush when
    // XDG_DATA_HOME is unset or not an absolute path.
    static std::filesystem::path PersistentDataPath();
    // Points the folder elsewhere (a test's temporary folder); an empty path restores the
    // default.
    static void SetPersistentDataPathForTests(std::filesystem::path path);

    static RuntimePlatform GetRuntimePlatform();
    // Pretends to run on another platform; nullopt restores the real one.
    static void SetRuntimePlatformForTests(std::optional<RuntimePlatform> platform);
    static std::string_view RuntimePlatformName(RuntimePlatform platform);
    static bool IsMobile() {
        RuntimePlatform p = GetRuntimePlatform();
        return p == RuntimePlatform::Android || p == RuntimePlatform::IOS;
    }

    // The device's language: the first of the system's preferred languages (on Linux, from
    // LANG then LANGUAGE). LANDBRUSH_LANGUAGE, a locale name or language tag ("es",
    // "pt_BR"), overrides it (tests, and playing in another language).
    static SystemLanguage GetSystemLanguage();

    // Asks the system to open `url` (a store page, a browser). Off phones it only logs
    // "Open URL: <url>".
    static void OpenURL(std::string_view url);
};

}  // namespace engine
