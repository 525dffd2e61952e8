/*
 * Forwards each trigger name to the animator; without one, nothing happens.
 */
#include "toolkit/feedback/FXCamAnimator.h"

namespace Tessel {

ENGINE_REGISTER_TYPE(FXCamAnimator);

void FXCamAnimator::Trigger(const std::string& trigger) {
    if (animator) animator->SetTrigger(trigger);
}

}  // namespace Tessel
