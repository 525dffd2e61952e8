#pragma once
// DisableOnStart: deactivates its own object before the object's first frame (the object
// is active while its components are created).
#include "engine/core/Component.h"

namespace Tessel {

class DisableOnStart final : public engine::Component {
public:
    void Start() override;
};

}  // namespace Tessel
