#pragma once
// SpeedManager: each frame sets its follower's speed from the ground under the body:
// speedOnSolid on land, speedOnWater anywhere else (water or nothing detected).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "game/actors/FollowPoints.h"
#include "game/actors/GroundTypeDetection.h"

class SpeedManager final : public engine::Component {
public:
    engine::Ref<GroundTypeDetection> groundType;
    engine::Ref<FollowPoints> followPoints;
    float speedOnSolid = 15;  // world units per second
    float speedOnWater = 2;   // world units per second

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("groundType", &SpeedManager::groundType);
        r.Field("followPoints", &SpeedManager::followPoints);
        r.Field("speedOnSolid", &SpeedManager::speedOnSolid);
        r.Field("speedOnWater", &SpeedManager::speedOnWater);
    }
};
