#pragma once
// Keeps its UI element over a scene object (UIUtils::AlignToWorldObject): once before the
// first frame, and again every frame with keepAligned (after the cameras have moved);
// without a target it never moves.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Tessel {

class UIAlignToWorldTarget final : public engine::Component {
public:
    // As UIAlignToWorldPosition: after the cameras have moved.
    static constexpr int kExecutionOrder = 1000;

    engine::Ref<engine::GameObject> target;
    bool keepAligned = false;
    engine::Ref<engine::RectTransform> rectTransform;

    template <class R>
    static void Reflect(R& r) {
        r.Field("target", &UIAlignToWorldTarget::target);
        r.Field("keepAligned", &UIAlignToWorldTarget::keepAligned);
    }

    void Start() override;
    void LateUpdate() override;

private:
    void Align();
};

}  // namespace Tessel
