#pragma once
// Keeps its UI element over a scene object (UIUtils::AlignToWorldObject): once before the
// first frame, and again every frame with keepAligned; without a target it never moves.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Tessel {

class UIAlignToWorldTarget final : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    bool keepAligned = false;
    engine::Ref<engine::RectTransform> rectTransform;

    template <class R>
    static void Reflect(R& r) {
        r.Field("target", &UIAlignToWorldTarget::target);
        r.Field("keepAligned", &UIAlignToWorldTarget::keepAligned);
    }

    void Start() override;
    void Update() override;

private:
    void Align();
};

}  // namespace Tessel
