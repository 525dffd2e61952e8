#pragma once
// Keeps its UI element over a fixed world point (UIUtils::AlignToWorldPosition): once
// before the first frame, and again every frame with keepAligned (after the cameras have
// moved).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Tessel {

class UIAlignToWorldPosition final : public engine::Component {
public:
    // Late in the frame's LateUpdates, after the cameras have moved: the element stands over
    // its point in the frame that is drawn.
    static constexpr int kExecutionOrder = 1000;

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
    void LateUpdate() override;
};

}  // namespace Tessel
