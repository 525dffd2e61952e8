#pragma once
// An invisible touch area: it draws nothing, and the UI ray cast hits it anywhere inside
// its rectangle, whatever masks and canvas groups above it say.
#include "engine/ui/Graphic.h"

namespace Tessel::UI {

class UITouchable final : public engine::Graphic {
public:
    void BuildMesh(engine::UIMesh& mesh, const engine::UIRect& rect, float pixelsPerUnit) override;
    bool HitTest(glm::vec2 screenPoint) const override;
    bool FilteredByGroups() const override { return false; }
};

}  // namespace Tessel::UI
