#pragma once
// An invisible touch area: it draws nothing; the UI ray cast hits it as any graphic
// (inside its rectangle and every mask above it).
#include "engine/ui/Graphic.h"

namespace Tessel::UI {

class UINonDrawingGraphic final : public engine::Graphic {
public:
    void BuildMesh(engine::UIMesh& mesh, const engine::UIRect& rect, float pixelsPerUnit) override;
};

}  // namespace Tessel::UI
