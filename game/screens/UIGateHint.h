#pragma once
// UIGateHint: what a gate waits for, shown over it (by the UI its template carries) while
// it holds the leader: the island gate asks for an island, the enemy-isolated gate for the
// enemies to be cut off. It reads the gate on `gate`'s object, never changes it, and shows
// its canvas group (authored clear) only then.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class UIGateHint final : public engine::Component {
public:
    engine::Ref<engine::GameObject> gate;    // carries an island or enemy-isolated gate
    engine::Ref<engine::CanvasGroup> group;  // clear while the gate does not hold

    template <class R>
    static void Reflect(R& r) {
        r.Field("gate", &UIGateHint::gate);
        r.Field("group", &UIGateHint::group);
    }

    // Whether the gate holds the leader now.
    bool Holds() const;

    // After the frame's Updates and routines, in which the gate decides.
    void LateUpdate() override;
};
