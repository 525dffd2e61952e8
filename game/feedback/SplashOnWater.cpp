/*
 * Compares the detected ground with last frame's and spawns a splash on entering water. last_ and
 * started_ are written at the end of Update, after the test that needs their old values.
 */
#include "game/feedback/SplashOnWater.h"

#include "game/level/Section.h"

#include "engine/core/Time.h"
#include "game/feedback/EffectsParent.h"

ENGINE_REGISTER_TYPE(SplashOnWater);

void SplashOnWater::Update() {
    GroundTypeDetection* detection = groundDetection.Get();
    if (!detection) return;
    const GroundTypeDetection::Type now = detection->currentType;
    const double t = Time().time;
    // With minInterval 0.6, a splash at 10.0 blocks one at 10.4 and allows one at 10.7;
    // lastSplash_ starts far in the past so the first is not held back.
    if (started_ && now == GroundTypeDetection::Type::Water && last_ != now &&
        t - lastSplash_ >= minInterval) {
        lastSplash_ = t;
        // At the water's surface under the object, left in the world (the object moves on).
        Tessel::FX* fx = fxSplash.Get();
        if (fx) {
            Tessel::FX* instance = fx->PlayInstance(transform(), EffectsParent(*this));
            if (instance) {
                // Only the height is replaced; x and z stay where the effect was placed.
                glm::vec3 p = instance->transform()->position();
                p.y = detection->info.point.y;
                instance->transform()->SetPosition(p);
            }
        }
    }
    // Updated even when the interval blocked the splash, so a blocked entry is not played late.
    last_ = now;
    started_ = true;
}
