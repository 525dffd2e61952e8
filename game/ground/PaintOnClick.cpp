/*
 * Polls the mouse buttons each frame and turns a held one into a dab on the ground at the
 * projected pointer position.
 */
#include "game/ground/PaintOnClick.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PositionFromScreenPos.h"

ENGINE_REGISTER_TYPE(PaintOnClick);

void PaintOnClick::Start() {
    // On a ground that is already set up, this resets its tiles to the background.
    if (paintable) paintable->Setup();
}

void PaintOnClick::Update() {
    PaintableTiled* ground = paintable.Get();
    PositionFromScreenPos* projection = positionFromScreenPos.Get();
    if (!ground || !projection) return;
    const engine::Input& input = GetEngine().Get<engine::Input>();
    glm::vec3 point;
    if (input.GetMouseButton(0) && projection->GetTargetPoint(point))
        ground->ApplyPaint(point, radiusPaint, color);
    // Runs after the primary button, so with both held the bgColor dab lands last.
    if (input.GetMouseButton(1) && projection->GetTargetPoint(point))
        ground->ApplyPaint(point, radiusPaint, bgColor);
}
