/*
 * Turns the command line into an AppOptions and builds the help text from the same table of rows.
 * The parser cuts an argument at its first '=', finds the row by name, fetches a value if the row
 * wants one and hands it to the row's callback, which checks and stores it. Arguments are applied
 * left to right, so a later one overrides an earlier one, and the first error ends the parse with
 * the earlier settings already stored. MissingDisplay runs on the parsed result and also looks at
 * the environment.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <utility>

namespace {

// `value` does two jobs: non-null, it tells the parser to fetch a value, and its text is the
// placeholder shown in the help and in the "needs a value" message.
struct OptionRow {
    const char* name;
    const char* value;  // nullptr: a flag without a value
    const char* help;
    // Applies the option; false (with `error` set) for a bad value.
    std::function<bool(AppOptions&, std::string_view value, std::string& error)> apply;
};

// True only if the whole text is one decimal int. The check on `end` refuses "12x", though `out`
// already holds 12 by then; empty text, a leading '+' or space, and an overflowing number fail in
// from_chars. A leading '-' is accepted, so callers check the range themselves.
bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The order of the rows is the order of the help. A name must not contain '=', because the parser
// cuts the argument there before comparing.
const OptionRow kOptions[] = {
    {"--headless", nullptr, "run without a window (nothing is drawn)",
     [](AppOptions& o, std::string_view, std::string&) {
         o.mode = AppMode::Headless;
         return true;
     }},
    {"--screenshot", "FILE", "draw offscreen (no display needed) and write the last frame to FILE as PNG",
     [](AppOptions& o, std::string_view v, std::string& error) {
         // An empty value gets this far through `--screenshot=`, which counts as a value given.
         if (v.empty()) {
             error = "--screenshot needs a file name";
             return false;
         }
         // This shares `mode` with --headless, so whichever of the two comes last on the command
         // line decides.
         o.mode = AppMode::Screenshot;
         o.screenshotPath = std::string(v);
         return true;
     }},
    {"--autoplay", nullptr,
     "the built-in bot plays the saved level (with any mode) and prints each level's outcome",
     [](AppOptions& o, std::string_view, std::string&) {
         o.autoplay = true;
         return true;
     }},
    {"--levels", "N", "with --autoplay: play N levels in a row (default 1)",
     [](AppOptions& o, std::string_view v, std::string& error) {
         // The number is parsed straight into the field and its range checked afterwards, so a
         // refused 0 stays in `o.levels`; the options mean something only when the parse returns
         // true.
         if (!ParseInt(v, o.levels) || o.levels < 1) {
             error = "--levels needs a whole number of at least 1, not '" + std::string(v) + "'";
             return false;
         }
         return true;
     }},
    {"--screen", "NAME",
     "go to a screen before the run ends: menu (default), play, pause, victory or game-over "
     "(the last two play the saved level with the bot; --frames then counts from its outcome)",
     [](AppOptions& o, std::string_view v, std::string& error) {
         static const std::pair<const char*, ShownScreen> kScreens[] = {{"menu", ShownScreen::Menu},
                                                                        {"play", ShownScreen::Play},
                                                                        {"pause", ShownScreen::Pause},
                                                                        {"victory", ShownScreen::Victory},
                                                                        {"game-over", ShownScreen::GameOver}};
         for (const auto& [name, screen] : kScreens)
             if (v == name) {
                 o.screen = screen;
                 return true;
             }
         error = "--screen needs menu, play, pause, victory or game-over, not '" + std::string(v) + "'";
         return false;
     }},
    {"--seed", "N", "generate and play the first level from seed N (a whole number; not stored)",
     [](AppOptions& o, std::string_view v, std::string& error) {
         // Any int is a seed, negative ones and 0 included; the optional field is what tells seed
         // 0 from no seed.
         int seed = 0;
         if (!ParseInt(v, seed)) {
             error = "--seed needs a whole number, not '" + std::string(v) + "'";
             return false;
         }
         o.seed = seed;
         return true;
     }},
    {"--play", nullptr, "start straight into the saved level, past the menus",
     [](AppOptions& o, std::string_view, std::string&) {
         o.play = true;
         return true;
     }},
    {"--test-scene", nullptr, "show the renderer's still test scene instead of the game",
     [](AppOptions& o, std::string_view, std::string&) {
         o.testScene = true;
         return true;
     }},
    {"--sandbox", nullptr,
     "a painting sandbox instead of the game: a saved ground to paint with the mouse (left paints, right "
     "erases)",
     [](AppOptions& o, std::string_view, std::string&) {
         o.sandbox = true;
         return true;
     }},
    {"--assets", "DIR", "read the game's data from DIR instead of the source tree's assets folder",
     [](AppOptions& o, std::string_view v, std::string& error) {
         if (v.empty()) {
             error = "--assets needs a folder";
             return false;
         }
         o.assetsRoot = std::string(v);
         return true;
     }},
    {"--frames", "N",
     "run N frames, then stop (default for --screenshot: 60; with --autoplay: until it is done)",
     [](AppOptions& o, std::string_view v, std::string& error) {
         if (!ParseInt(v, o.frames) || o.frames < 1) {
             error = "--frames needs a whole number of at least 1, not '" + std::string(v) + "'";
             return false;
         }
         return true;
     }},
    {"--size", "WxH", "window size in screen points (default 540x960)",
     [](AppOptions& o, std::string_view v, std::string& error) {
         // Splits at the first lowercase 'x': for "540x960" x is 3, giving "540" and "960". In
         // "1x2x3" the second part is "2x3", which ParseInt refuses. The locals keep the old size
         // whole when either half is bad.
         size_t x = v.find('x');
         int w = 0, h = 0;
         if (x == std::string_view::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
             w < 16 || h < 16 || w > 8192 || h > 8192) {
             error = "--size needs WIDTHxHEIGHT between 16 and 8192, not '" + std::string(v) + "'";
             return false;
         }
         o.width = w;
         o.height = h;
         return true;
     }},
    {"--safe-area", "L,B,R,T",
     "fake a safe area: insets in pixels from the left, bottom, right and top edges",
     [](AppOptions& o, std::string_view v, std::string& error) {
         int insets[4] = {0, 0, 0, 0};
         size_t start = 0;
         for (int i = 0; i < 4; ++i) {
             // The first three numbers end at a comma and the fourth runs to the end of the text.
             // "0,34,0,47" is read from positions 0, 2, 5 and 7; with a fifth number the last
             // piece would be "4,5" or the like and fail, and with fewer than four a comma is not
             // found.
             size_t comma = i < 3 ? v.find(',', start) : v.size();
             if (comma == std::string_view::npos || !ParseInt(v.substr(start, comma - start), insets[i]) ||
                 insets[i] < 0) {
                 error = "--safe-area needs four whole numbers of at least 0, L,B,R,T, not '" +
                         std::string(v) + "'";
                 return false;
             }
             start = comma + 1;
         }
         // Copied only once all four are valid, so a bad list leaves the earlier insets as they
         // were.
         std::copy(insets, insets + 4, o.safeArea);
         return true;
     }},
    {"--open", "WHAT",
     "open something at the start, e.g. for a screenshot: buttons (play with the paint and erase "
     "buttons), erase (the same, the erase button pressed), debug (the debug menu), ad (the mock video ad)",
     [](AppOptions& o, std::string_view v, std::string& error) {
         if (v != "buttons" && v != "erase" && v != "debug" && v != "ad") {
             error = "--open needs buttons, erase, debug or ad, not '" + std::string(v) + "'";
             return false;
         }
         o.open = std::string(v);
         return true;
     }},
    {"--offscreen", nullptr, "draw into an offscreen window: plays with no display, showing nothing",
     [](AppOptions& o, std::string_view, std::string&) {
         o.offscreen = true;
         return true;
     }},
    {"--gl", "desktop|es", "the OpenGL flavour: desktop 3.3 core or ES 3.0 (default: desktop, else ES)",
     [](AppOptions& o, std::string_view v, std::string& error) {
         if (v == "desktop") {
             o.gl = engine::GlProfile::Desktop;
         } else if (v == "es") {
             o.gl = engine::GlProfile::Es;
         } else {
             error = "--gl needs desktop or es, not '" + std::string(v) + "'";
             return false;
         }
         return true;
     }},
    {"--frame-time", nullptr, "show the frame-time readout",
     [](AppOptions& o, std::string_view, std::string&) {
         o.showFrameTime = true;
         return true;
     }},
    {"--version", nullptr, "print the game's version",
     [](AppOptions& o, std::string_view, std::string&) {
         o.version = true;
         return true;
     }},
    {"--help", nullptr, "print this help",
     [](AppOptions& o, std::string_view, std::string&) {
         o.help = true;
         return true;
     }},
};

}  // namespace

std::string MissingDisplay(const AppOptions& options) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Headless, screenshot and offscreen runs need no display, so only a visible window goes on to
    // the environment check.
    if (options.mode != AppMode::Window || options.offscreen) return "";
    // A variable that is set but empty counts as unset.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // SDL_VIDEODRIVER names a driver on purpose (offscreen, kmsdrm): SDL is left to try it.
    if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return "";
    return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
           "run with --offscreen, --screenshot FILE or --headless to play without one";
#else
    (void)options;
    return "";
#endif
}

bool ParseAppOptions(int argc, const char* const* argv, AppOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view inlineValue;
        bool hasInline = false;
        // Only the first '=' splits, so `--assets=a=b` gives the folder "a=b". `hasInline` is kept
        // apart from the text because `--assets=` has an empty value, which is not the same as
        // none.
        if (size_t eq = arg.find('='); eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        const OptionRow* row = nullptr;
        for (const OptionRow& r : kOptions)
            if (arg == r.name || (arg == "-h" && std::string_view(r.name) == "--help")) row = &r;
        if (!row) {
            error = "unknown option '" + std::string(argv[i]) + "' (see --help)";
            return false;
        }
        std::string_view value;
        if (row->value) {
            if (hasInline) {
                value = inlineValue;
            } else if (i + 1 < argc) {
                // The next argument is taken whatever it looks like, which lets `--seed -5` work;
                // in `--frames --headless` the row receives "--headless" and refuses it. Advancing
                // `i` keeps the value from being read as an option.
                value = argv[++i];
            } else {
                error = std::string(row->name) + " needs a value: " + row->value;
                return false;
            }
        } else if (hasInline) {
            error = std::string(row->name) + " takes no value";
            return false;
        }
        // The value is a view into argv, so a row that keeps text copies it into a std::string.
        if (!row->apply(options, value, error)) return false;
    }
    return true;
}

std::string AppUsage() {
    std::string text = "usage: landbrush [options]\n";
    for (const OptionRow& r : kOptions) {
        std::string left = std::string("  ") + r.name + (r.value ? std::string(" ") + r.value : "");
        // Pads to column 22 but leaves at least two spaces. "  --levels N" has 12 characters and
        // is filled to 22; "  --safe-area L,B,R,T" has 21 and grows to 23, so its help starts one
        // column further right.
        left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
        text += left + r.help + "\n";
    }
    return text;
}
