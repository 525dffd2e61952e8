#pragma once
// RatingConf: the store page to open for the rating prompt, one entry per platform (data
// asset). Platforms are stored as engine::RuntimePlatform integers (4 Android, 5 iOS).
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
ENGINE_ENUM_VALUES(RuntimePlatform, Unknown, Linux, Windows, MacOS, Android, IOS, Web);
}  // namespace engine

namespace Tessel {

struct RatingPlatformConf {
    engine::RuntimePlatform platform = engine::RuntimePlatform::Unknown;
    std::string ratingUrl;

    template <class R>
    static void Reflect(R& r) {
        r.Field("platform", &RatingPlatformConf::platform);
        r.Field("ratingUrl", &RatingPlatformConf::ratingUrl);
    }
};

class RatingConf final : public engine::Asset {
public:
    std::vector<RatingPlatformConf> platformsConf;

    // The first entry for `platform`, in list order, or nullptr.
    const RatingPlatformConf* Find(engine::RuntimePlatform platform) const {
        for (const RatingPlatformConf& conf : platformsConf)
            if (conf.platform == platform) return &conf;
        return nullptr;
    }

    template <class R>
    static void Reflect(R& r) {
        r.Field("platformsConf", &RatingConf::platformsConf);
    }
};

}  // namespace Tessel
