#pragma once
// ScreenAutorotation: makes the screen follow the phone's own rotation lock. Each time the
// application gains focus it reads Android's "accelerometer_rotation" setting and allows
// all four orientations when it is on, none when it is off (ScreenOrientation). Where the
// setting cannot be read (no Android bridge, a failed query) the orientation settings stay
// as they were; that is logged once per component.
#include <optional>

#include "engine/core/Component.h"

namespace Tessel {

class ScreenAutorotation final : public engine::Component {
public:
    void OnApplicationFocus(bool focused) override;

    // Android's automatic rotation setting: true when it is 1, nullopt when it cannot be read.
    static std::optional<bool> ReadAndroidAutoRotation();

    template <class R>
    static void Reflect(R&) {}

private:
    bool loggedUnavailable_ = false;
};

}  // namespace Tessel
