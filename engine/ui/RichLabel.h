#pragma once
// The rich label: reads markup in its text, nested freely, each tag closed by its
// </name>: <b>bold</b> (DejaVu Sans Bold), <color=#ff8800>colour</color> (#rrggbb or
// #rrggbbaa, multiplied by the label's colour), <size=64>size in canvas units</size>.
// A tag it does not know is shown as typed.
#include "engine/ui/LabelBase.h"

namespace engine {

class RichLabel final : public LabelBase {
protected:
    bool ReadsMarkup() const override { return true; }
};

}  // namespace engine
