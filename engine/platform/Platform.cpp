/*
 * Answers what the game asks about its device: data folder, platform, language and opening a URL.
 * Preprocessor branches settle the system-specific parts at build time, while two function-local
 * statics hold the test overrides, which are consulted before any real answer.
 */
#include "engine/platform/Platform.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

#include <SDL.h>
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {
// An empty path means no override is set.
fs::path& PathOverride() {
    static fs::path path;
    return path;
}
std::optional<RuntimePlatform>& PlatformOverride() {
    static std::optional<RuntimePlatform> platform;
    return platform;
}

// Treats a variable that is set but empty like one that is unset, so callers need only a null
// check.
const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

fs::path DefaultDataPath() {
#if defined(__ANDROID__) || defined(__APPLE__)
    if (char* pref = SDL_GetPrefPath("Tessel", "landbrush")) {
        fs::path p = pref;
        // The path holds its own copy by now, and memory from SDL_GetPrefPath has to go back
        // through SDL_free.
        SDL_free(pref);
        return p;
    }
    Log::Error(std::string("Platform: no persistent data folder: ") + SDL_GetError());
    return fs::current_path() / "landbrush-data";
#else
    // XDG base directories: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "landbrush";
    const char* home = NonEmptyEnv("HOME");
    // Without HOME the account database supplies the folder. The passwd record belongs to the C
    // library, so it is read at once and not freed.
    if (!home)
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    if (home && *home) return fs::path(home) / ".local" / "share" / "landbrush";
    // With an error code, current_path returns an empty path on failure instead of throwing, and
    // the fallback becomes the relative "landbrush-data".
    std::error_code ec;
    fs::path fallback = fs::current_path(ec) / "landbrush-data";
    Log::Warning("Platform: neither XDG_DATA_HOME nor HOME is set; saving under " + fallback.string());
    return fallback;
#endif
}

// Android compilers define __linux__ too, so the Android test has to stay ahead of the Linux one.
RuntimePlatform BuiltPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return RuntimePlatform::IOS;
#else
    return RuntimePlatform::MacOS;
#endif
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::Web;
#elif defined(_WIN32)
    return RuntimePlatform::Windows;
#elif defined(__linux__)
    return RuntimePlatform::Linux;
#else
    return RuntimePlatform::Unknown;
#endif
}
}  // namespace

fs::path Platform::PersistentDataPath() {
    if (!PathOverride().empty()) return PathOverride();
    // Computed once, on the first call without an override; later changes to XDG_DATA_HOME or HOME
    // have no effect.
    static const fs::path path = DefaultDataPath();
    return path;
}

void Platform::SetPersistentDataPathForTests(fs::path path) { PathOverride() = std::move(path); }

RuntimePlatform Platform::GetRuntimePlatform() { return PlatformOverride().value_or(BuiltPlatform()); }

void Platform::SetRuntimePlatformForTests(std::optional<RuntimePlatform> platform) {
    PlatformOverride() = platform;
}

std::string_view Platform::RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Linux:
            return "Linux";
        case RuntimePlatform::Windows:
            return "Windows";
        case RuntimePlatform::MacOS:
            return "MacOS";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IOS:
            return "IOS";
        case RuntimePlatform::Web:
            return "Web";
        case RuntimePlatform::Unknown:
            break;
    }
    return "Unknown";
}

SystemLanguage Platform::GetSystemLanguage() {
    // A forced value that is not recognised gives Unknown; it does not fall back to the system's
    // setting.
    if (const char* forced = NonEmptyEnv("LANDBRUSH_LANGUAGE")) return SystemLanguageFromLocale(forced);
    // SDL asks the system: the phone's settings, or on Linux the LANG and LANGUAGE variables.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return SystemLanguage::Unknown;
    SystemLanguage lang = SystemLanguage::Unknown;
    if (locales[0].language) {
        std::string tag = locales[0].language;
        // The region tells the two written forms of Chinese apart.
        if (locales[0].country) tag += std::string("_") + locales[0].country;
        lang = SystemLanguageFromLocale(tag);
    }
    // One call frees the array together with its strings, so nothing may point into it afterwards;
    // tag was a copy.
    SDL_free(locales);
    return lang;
}

void Platform::OpenURL(std::string_view url) {
#if defined(__ANDROID__) || defined(__APPLE__)
    // A string_view need not end in a null character, hence the std::string copy for SDL.
    if (SDL_OpenURL(std::string(url).c_str()) != 0)
        Log::Error("Platform: cannot open URL " + std::string(url) + ": " + SDL_GetError());
#else
    Log::Info("Open URL: " + std::string(url));
#endif
}

}  // namespace engine
