#pragma once
// FacingCamera: turns its object to the main camera's world rotation every frame (labels
// and sprites that always face the viewer). Does nothing without a main camera.
#include "engine/core/Component.h"

class FacingCamera final : public engine::Component {
public:
    void Update() override;
};
