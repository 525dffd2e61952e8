/*
 * Overwrites the given solution in place, so its own strokes are gone afterwards.
 */
#include "game/autoplay/SectionLosingLine.h"

#include "engine/core/Engine.h"

ENGINE_REGISTER_TYPE(SectionLosingLine);

void SectionLosingLine::ApplyTo(SectionSolution& solution) const {
    solution.strokes = strokes;
    solution.timeLimit = timeLimit;
    solution.expectFollowers = 0;
}
