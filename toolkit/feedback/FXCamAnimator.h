#pragma once
// FXCamAnimator: on the main camera, passes effects' camera triggers (a shake, a punch)
// to the camera's own animator.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

namespace Tessel {

class FXCamAnimator final : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    template <class R>
    static void Reflect(R& r) {
        r.Field("animator", &FXCamAnimator::animator);
    }

    void Trigger(const std::string& trigger);
};

}  // namespace Tessel
