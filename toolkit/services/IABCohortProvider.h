#pragma once
// IABCohortProvider: tells which test cohort the player belongs to.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Tessel::ABTests {

class IABCohortProvider : public engine::Component {
public:
    virtual std::string GetPlayerCohort() = 0;
    virtual std::vector<std::string> GetAvailableCohorts() = 0;
};

}  // namespace Tessel::ABTests
