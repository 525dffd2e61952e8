#pragma once
// RatingManager: opens the game's store page for the running platform so that the player
// can rate it, whenever asked (it keeps no conditions of its own). One per scene.
#include "toolkit/foundation/UniqueInstance.h"
#include "toolkit/services/RatingConf.h"

namespace Tessel {

class RatingManager final : public UniqueInstance<RatingManager> {
public:
    const RatingConf* conf = nullptr;

    // Opens the running platform's store address; false (error logged) without one.
    bool OpenRating();
    // OpenRating on the scene's instance; logs an error when there is none.
    static void TryOpenRating();

    template <class R>
    static void Reflect(R& r) {
        r.Field("conf", &RatingManager::conf);
        r.Method("OpenRating", &RatingManager::OpenRatingFromData);
    }

private:
    void OpenRatingFromData() { OpenRating(); }
};

}  // namespace Tessel
