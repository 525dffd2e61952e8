#pragma once
// Keeps its UI element over a fixed world point (UIUtils::AlignToWorldPosition): once
// before the first frame, and again every frame with keepAligned.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Tessel {

class UIAlignToWorldPosition final : public engine::Component {
public:
    glm::vec3 targetPosition{0.0f};
    bool keepAligned = false;
    engine::Ref<engine::RectTransform> rectTransform;

    template <class R>
    static void Reflect(R& r) {
        r.Field("targetPosition", &UIAlignToWorldPosition::targetPosition);
        r.Field("keepAligned", &UIAlignToWorldPosition::keepAligned);
    }

    void AlignNow();
    void Start() override;
    void Update() override;
};

}  // namespace Tessel
