#pragma once
// SectionLosingLine: a stroke sequence a careless player would draw on the section it sits
// on (any object of a section template), known to lose: the leader drowns or is caught, or
// the runners are left stuck until the time limit. tools/check-sections replays it in place
// of the section's SectionSolution and fails when it wins; tools/preview-sections draws it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/autoplay/SectionSolution.h"

class SectionLosingLine final : public engine::Component {
public:
    std::string mistake;                  // what the careless player does, for the checker's line
    std::vector<SolutionStroke> strokes;  // in play order, as a solution's
    float timeLimit = 30;  // seconds of game time after the start; not won by then counts as lost

    // The section's solution played this line instead: its strokes and time limit, no
    // followers expected.
    void ApplyTo(SectionSolution& solution) const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("mistake", &SectionLosingLine::mistake);
        r.Field("strokes", &SectionLosingLine::strokes);
        r.Field("timeLimit", &SectionLosingLine::timeLimit);
    }
};
