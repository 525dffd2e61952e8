#pragma once
// UnscaledTimeShader: publishes the unscaled game time (seconds) to every material as the
// global shader value "_UnscaledTime", once a frame. The paint material animates the rise
// and fall of the land with it, unslowed by the time scale.
#include "engine/core/Component.h"

class UnscaledTimeShader final : public engine::Component {
public:
    int propertyId = -1;  // the id of "_UnscaledTime", looked up before the first frame

    void Start() override;
    void Update() override;
};
