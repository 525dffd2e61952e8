/*
 * Moves, scales, shows or hides the brush graphic each frame, asking the same projection the
 * painter uses for its dabs and reading the painter's current radius.
 */
#include "game/ground/PaintOnClickVisualizer.h"

#include "engine/core/GameObject.h"
#include "game/core/PaintableDef.h"
#include "game/ground/PaintOnClick.h"
#include "game/ground/PositionFromScreenPos.h"

ENGINE_REGISTER_TYPE(PaintOnClickVisualizer);

void PaintOnClickVisualizer::Update() {
    engine::Transform* preview = graphic.Get();
    PaintOnClick* painter = paintOnClick.Get();
    if (!preview || !painter) return;
    glm::vec3 point;
    PositionFromScreenPos* projection = painter->positionFromScreenPos.Get();
    if (projection && projection->GetTargetPoint(point)) {
        preview->gameObject()->SetActive(true);
        preview->SetPosition(point);
        // A radius of 1 with a soft band of 0.5 gives a scale of 1.5.
        const float r = painter->radiusPaint + GetPaintableDef(*this).bridgeWidthSmooth;
        preview->SetLocalScale(glm::vec3(r));
    } else {
        preview->gameObject()->SetActive(false);
    }
}
