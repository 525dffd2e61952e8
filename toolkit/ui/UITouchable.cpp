/*
 * Keeps two graphics invisible by clearing their meshes, and gives one of them a hit test that
 * asks only whether its screen rectangle contains the point; without a rectangle nothing is hit.
 */
#include "toolkit/ui/UITouchable.h"

#include "engine/ui/RectTransform.h"
#include "toolkit/ui/UINonDrawingGraphic.h"

ENGINE_REGISTER_TYPE(Tessel::UI::UITouchable);
ENGINE_REGISTER_TYPE(Tessel::UI::UINonDrawingGraphic);

namespace Tessel::UI {

void UITouchable::BuildMesh(engine::UIMesh& mesh, const engine::UIRect&, float) { mesh.Clear(); }

bool UITouchable::HitTest(glm::vec2 screenPoint) const {
    const engine::RectTransform* r = rectTransform();
    return r && r->ScreenRect().Contains(screenPoint);
}

void UINonDrawingGraphic::BuildMesh(engine::UIMesh& mesh, const engine::UIRect&, float) { mesh.Clear(); }

}  // namespace Tessel::UI
