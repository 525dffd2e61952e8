/*
 * Spoils a valid two-stroke solution in one place per table row and checks that validation fails
 * with a message naming that stroke or field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/autoplay/SectionSolution.h"

namespace {

TEST(SectionSolution, ValidatesEachStrokeAndNamesTheFirstFault) {
    auto stroke = [](float at, float duration, std::vector<glm::vec2> points) {
        SolutionStroke s;
        s.at = at;
        s.duration = duration;
        s.points = std::move(points);
        return s;
    };
    // Each row edits a fresh valid solution and gives the text its error must contain. The first
    // two rows must stay valid, so a solution with no strokes passes.
    const struct {
        const char* name;
        std::function<void(SectionSolution&)> edit;
        const char* fault;  // nullptr: valid
    } cases[] = {
        {"two strokes in order", [](SectionSolution&) {}, nullptr},
        {"no strokes at all", [](SectionSolution& s) { s.strokes.clear(); }, nullptr},
        {"a stroke without points", [](SectionSolution& s) { s.strokes[1].points.clear(); },
         "stroke 1: no points"},
        {"a zero duration", [](SectionSolution& s) { s.strokes[0].duration = 0; },
         "stroke 0: duration must be positive"},
        {"a stroke before the one before it", [](SectionSolution& s) { s.strokes[1].at = 0.5f; },
         "stroke 1: starts before"},
        {"a point that is not a number", [](SectionSolution& s) { s.strokes[1].points[0].x = std::nanf(""); },
         "stroke 1: a point is not finite"},
        {"no time to play", [](SectionSolution& s) { s.timeLimit = 0; }, "timeLimit must be positive"},
    };
    for (const auto& c : cases) {
        SectionSolution solution;
        // Rebuilt for every row so that no edit leaks into the next. The first stroke runs from 1
        // to 2, just when the second starts, so strokes that touch are valid.
        solution.strokes = {stroke(1, 1, {{0, 0}, {0, -10}}), stroke(2, 0.5f, {{3, 1}})};
        c.edit(solution);
        std::string error;
        EXPECT_EQ(solution.Validate(error), c.fault == nullptr) << c.name << ": " << error;
        if (c.fault) {
            // A substring match, so the wording after the named fault may change freely.
            EXPECT_NE(error.find(c.fault), std::string::npos) << c.name << ": " << error;
        }
    }
}

}  // namespace
