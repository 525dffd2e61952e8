#pragma once
// The plain label: shows its text exactly as written (a '<' is a '<'), in one colour.
#include "engine/ui/LabelBase.h"

namespace engine {

class Label final : public LabelBase {
protected:
    bool ReadsMarkup() const override { return false; }
};

}  // namespace engine
