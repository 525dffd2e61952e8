#pragma once
// SectionSolution: a known way to win the section it sits on (any object of a section
// template), for the autoplay bot and tools/check-sections. Strokes are finger paths over
// the ground in world (x, z), the section being played at the origin; the bot turns them
// into screen touches through the main camera.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// One finger stroke: pressed on the first point, gliding through the others at an even
// speed, lifted on the last.
struct SolutionStroke {
    float at = 0;        // seconds of game time after play starts; never before the previous stroke ended
    float duration = 1;  // unscaled seconds from the press to the last point; > 0
    std::vector<glm::vec2> points;  // world (x, z); at least one

    template <class R>
    static void Reflect(R& r) {
        r.Field("at", &SolutionStroke::at);
        r.Field("duration", &SolutionStroke::duration);
        r.Field("points", &SolutionStroke::points);
    }
};

class SectionSolution final : public engine::Component {
public:
    std::vector<SolutionStroke> strokes;  // in play order
    float timeLimit = 60;  // seconds of game time after the start; a level not ended by then counts as lost
    int expectFollowers = 0;  // followers the main runner should bring to the goal

    // True when every stroke can be played; otherwise false with the first fault in `error`.
    bool Validate(std::string& error) const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("strokes", &SectionSolution::strokes);
        r.Field("timeLimit", &SectionSolution::timeLimit);
        r.Field("expectFollowers", &SectionSolution::expectFollowers);
    }
};

// A stroke sweeping the world rectangle from `min` to `max` (x, z) row by row, back and
// forth, rows `rowStep` apart from min.y: begun off the land, it erases what it crosses.
SolutionStroke SweepStroke(glm::vec2 min, glm::vec2 max, float rowStep, float at, float duration);
