/*
 * Copies one of two speeds into the follower every frame, so a change to either field takes effect
 * at the next update.
 */
#include "game/actors/SpeedManager.h"

#include "game/actors/FollowPoints.h"
#include "game/actors/GroundTypeDetection.h"

ENGINE_REGISTER_TYPE(SpeedManager);

void SpeedManager::Update() {
    FollowPoints* follower = followPoints.Get();
    GroundTypeDetection* ground = groundType.Get();
    if (!follower || !ground) return;
    follower->speed = ground->currentType == GroundTypeDetection::Type::Solid ? speedOnSolid : speedOnWater;
}
