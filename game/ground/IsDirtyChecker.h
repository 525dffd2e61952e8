#pragma once
// IsDirtyChecker: the ground's change flag. Whoever changes the ground raises isDirty; it
// is cleared after the frame's LateUpdates, so readers later in the same frame see it.
#include "engine/core/Component.h"

class IsDirtyChecker final : public engine::Component {
public:
    bool isDirty = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("isDirty", &IsDirtyChecker::isDirty);
    }

    // After every other LateUpdate.
    static constexpr int kExecutionOrder = 10000;
    void LateUpdate() override { isDirty = false; }
};
