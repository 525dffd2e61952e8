/*
 * Deactivates its object from Start rather than Awake, letting creation finish first.
 */
#include "toolkit/foundation/DisableOnStart.h"

#include "engine/core/GameObject.h"

namespace Tessel {

void DisableOnStart::Start() { gameObject()->SetActive(false); }

ENGINE_REGISTER_TYPE(DisableOnStart);

}  // namespace Tessel
