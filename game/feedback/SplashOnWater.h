#pragma once
// SplashOnWater: plays its splash effect where its object goes into water: the frame the
// watched detection reads Water after reading land or nothing (what it reads in its first
// frame is where it starts, not a fall). A body bobbing on the shore splashes at most once
// per minInterval seconds of game time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/actors/GroundTypeDetection.h"
#include "toolkit/feedback/FX.h"

class SplashOnWater final : public engine::Component {
public:
    // After the detections have refreshed this frame.
    static constexpr int kExecutionOrder = 10;

    engine::Ref<GroundTypeDetection> groundDetection;
    engine::Ref<Tessel::FX> fxSplash;  // template
    float minInterval = 0.6f;          // seconds of game time

    template <class R>
    static void Reflect(R& r) {
        r.Field("groundDetection", &SplashOnWater::groundDetection);
        r.Field("fxSplash", &SplashOnWater::fxSplash);
        r.Field("minInterval", &SplashOnWater::minInterval);
    }

    void Update() override;

private:
    GroundTypeDetection::Type last_ = GroundTypeDetection::Type::Unknown;
    bool started_ = false;
    double lastSplash_ = -1e9;
};
