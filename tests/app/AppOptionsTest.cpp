/*
 * Checks the command-line parser through a small helper that builds an argument list and calls
 * ParseAppOptions. One test feeds tables of valid arguments and compares the resulting options,
 * including the frame counts derived from several options together. The other feeds invalid
 * arguments and looks for a telling fragment in the error message, then checks that the usage text
 * names the main options.
 */
#include <vector>

#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {

// Puts a program name in front, as in a real argv, so the cases list only their options. The
// vector is taken by value, which leaves the caller's table unchanged.
bool Parse(std::vector<const char*> args, AppOptions& options, std::string& error) {
    args.insert(args.begin(), "landbrush");
    return ParseAppOptions(int(args.size()), args.data(), options, error);
}

TEST(AppOptions, ReadsEachModeAndItsSettings) {
    struct Case {
        std::vector<const char*> args;
        AppMode mode;
        // Expected to be -1 where no --frames is given, except that a plain screenshot gets 60.
        // Adding --autoplay to a screenshot takes that default away, while an explicit --frames 9
        // still gives 9.
        int framesToRun;
        const char* screenshot;
        int width, height;
    } cases[] = {
        {{}, AppMode::Window, -1, "", 540, 960},
        {{"--headless"}, AppMode::Headless, -1, "", 540, 960},
        {{"--headless", "--frames", "30"}, AppMode::Headless, 30, "", 540, 960},
        {{"--screenshot", "out/a.png"}, AppMode::Screenshot, 60, "out/a.png", 540, 960},
        {{"--screenshot=b.png", "--frames=5", "--size", "300x400"},
         AppMode::Screenshot,
         5,
         "b.png",
         300,
         400},
        {{"--screenshot", "c.png", "--autoplay"}, AppMode::Screenshot, -1, "c.png", 540, 960},
        {{"--autoplay", "--screenshot", "d.png", "--frames", "9"}, AppMode::Screenshot, 9, "d.png", 540, 960},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so that a value set by one cannot hide a missing default in
        // the next.
        AppOptions o;
        std::string error;
        // Stops the test at the first failed parse, since the comparisons below would then mean
        // little.
        ASSERT_TRUE(Parse(c.args, o, error)) << error;
        EXPECT_EQ(o.mode, c.mode);
        EXPECT_EQ(o.FramesToRun(), c.framesToRun);
        EXPECT_EQ(o.screenshotPath, c.screenshot);
        EXPECT_EQ(o.width, c.width);
        EXPECT_EQ(o.height, c.height);
    }
    AppOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--autoplay", "--levels", "3"}, o, error)) << error;
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.levels, 3);
    ASSERT_TRUE(Parse({"--safe-area", "0,34,0,88"}, o, error)) << error;
    // Copied into vectors so that the four elements are compared, not addresses, and a failure
    // prints them. They must arrive in the order written.
    EXPECT_EQ(std::vector<int>(o.safeArea, o.safeArea + 4), (std::vector<int>{0, 34, 0, 88}));
    // A result screen is reached by playing the level: --frames then counts after its outcome.
    struct ScreenCase {
        const char* name;
        ShownScreen screen;
        // The same --frames 40 must land in one of two places: for menu, play and pause it is the
        // run length, with 0 after the outcome; for victory and game-over the run length is -1 and
        // the 40 counts after the outcome.
        int framesToRun, framesAfterOutcome;
    } screens[] = {{"menu", ShownScreen::Menu, 40, 0},
                   {"play", ShownScreen::Play, 40, 0},
                   {"pause", ShownScreen::Pause, 40, 0},
                   {"victory", ShownScreen::Victory, -1, 40},
                   {"game-over", ShownScreen::GameOver, -1, 40}};
    for (const ScreenCase& s : screens) {
        AppOptions shot;
        ASSERT_TRUE(Parse({"--screenshot", "s.png", "--screen", s.name, "--frames", "40"}, shot, error))
            << error;
        EXPECT_EQ(shot.screen, s.screen) << s.name;
        EXPECT_EQ(shot.FramesToRun(), s.framesToRun) << s.name;
        EXPECT_EQ(shot.FramesAfterOutcome(), s.framesAfterOutcome) << s.name;
    }
}

TEST(AppOptions, RejectsUnknownOptionsAndBadValuesWithAMessage) {
    struct Case {
        std::vector<const char*> args;
        // A fragment of the expected message, so the rest of the wording can change without
        // breaking the test.
        const char* message;
    } cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "ten"}, "not 'ten'"},
        {{"--size", "300"}, "WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "between 16 and 8192"},
        {{"--screenshot="}, "needs a file name"},
        {{"--headless=yes"}, "takes no value"},
        {{"--autoplay", "--levels", "0"}, "at least 1"},
        {{"--safe-area", "0,34,88"}, "L,B,R,T"},
        {{"--safe-area", "0,34,0,88,1"}, "L,B,R,T"},
        {{"--safe-area", "0,-1,0,0"}, "at least 0"},
        {{"--screen", "credits"}, "menu, play, pause, victory or game-over"},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        // A case that parses by mistake is reported by its expected message, and the loop goes on
        // to the remaining ones.
        EXPECT_FALSE(Parse(c.args, o, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Each string includes the value's placeholder, so renaming FILE, N or WxH in the usage text
    // also fails here.
    for (const char* name : {"--headless", "--screenshot FILE", "--frames N", "--size WxH"})
        EXPECT_NE(AppUsage().find(name), std::string::npos) << name;
}

}  // namespace
