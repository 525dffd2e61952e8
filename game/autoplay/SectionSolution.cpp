/*
 * Checks authored strokes and generates sweeping ones. Validate walks the strokes in play order,
 * carrying each start time forward to compare with the next, and stops at the first fault;
 * SweepStroke lays a zigzag of points over a rectangle.
 */
#include "game/autoplay/SectionSolution.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"

ENGINE_REGISTER_TYPE(SectionSolution);

bool SectionSolution::Validate(std::string& error) const {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(timeLimit > 0)) {
        error = "timeLimit must be positive";
        return false;
    }
    // Starting from 0 also refuses a first stroke with a negative time.
    float previousAt = 0;
    for (size_t i = 0; i < strokes.size(); ++i) {
        const SolutionStroke& s = strokes[i];
        const std::string which = "stroke " + std::to_string(i) + ": ";
        if (s.points.empty()) {
            error = which + "no points";
            return false;
        }
        if (!(s.duration > 0) || !std::isfinite(s.duration)) {
            error = which + "duration must be positive";
            return false;
        }
        if (!(s.at >= previousAt) || !std::isfinite(s.at)) {
            error = which + "starts before the stroke before it (at " + std::to_string(s.at) + ")";
            return false;
        }
        for (const glm::vec2& p : s.points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                error = which + "a point is not finite";
                return false;
            }
        previousAt = s.at;
    }
    return true;
}

SolutionStroke SweepStroke(glm::vec2 min, glm::vec2 max, float rowStep, float at, float duration) {
    SolutionStroke sweep;
    sweep.at = at;
    sweep.duration = duration;
    bool leftToRight = true;
    // Each row adds two points and flips the direction: min (0, 0), max (4, 1) and rowStep 1 give
    // (0, 0), (4, 0), (4, 1), (0, 1). rowStep must be above zero for the loop to end.
    for (float z = min.y; z <= max.y; z += rowStep, leftToRight = !leftToRight) {
        sweep.points.push_back({leftToRight ? min.x : max.x, z});
        sweep.points.push_back({leftToRight ? max.x : min.x, z});
    }
    return sweep;
}
