/*
 * Answers whether a screen point is covered by blocking UI, and places UI elements over points of
 * the 3D world. The alignment goes from world to viewport fractions to screen pixels, and returns
 * early, leaving the element as it was, when a needed piece is absent.
 */
#include "toolkit/ui/UIUtils.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "toolkit/ui/UIInputBlocker.h"

namespace Tessel::UI {

bool UIUtils::IsInputBlocked(engine::Engine& engine, glm::vec2 inputPos) {
    engine::UISystem* ui = engine.TryGet<engine::UISystem>();
    if (!ui) return false;
    // Static so that the vector's storage can be reused between calls, and per thread so that
    // threads do not share it.
    static thread_local std::vector<engine::UIRaycastHit> hits;
    ui->Raycast(inputPos, hits);
    for (const engine::UIRaycastHit& hit : hits)
        if (hit.gameObject->GetComponent<engine::Button>() || hit.gameObject->GetComponent<UIInputBlocker>())
            return true;
    return false;
}

void UIUtils::AlignToWorldPosition(glm::vec3 targetWorldPosition, engine::RectTransform* uiObjectToAlign) {
    if (!uiObjectToAlign || !uiObjectToAlign->canvas()) return;
    engine::Engine& engine = uiObjectToAlign->gameObject()->GetEngine();
    engine::Camera* camera = engine::Camera::MainOf(engine);
    if (!camera) return;
    glm::vec3 viewport = camera->WorldToViewportPoint(targetWorldPosition);
    // Written as a negation so that a NaN depth is rejected too.
    if (!(viewport.z > 0)) return;
    // Viewport fractions scale by the screen size: (0.5, 0.25) on a 1080 by 1920 screen becomes
    // pixel (540, 480).
    const engine::Screen& screen = engine.Get<engine::Screen>();
    // Through screen pixels rather than the canvas's size, so that a canvas inset by the
    // safe area still puts the element over the point.
    glm::vec2 pixels(viewport.x * float(screen.width()), viewport.y * float(screen.height()));
    uiObjectToAlign->SetScreenPosition(pixels);
}

void UIUtils::AlignToWorldObject(const engine::Transform* worldObject,
                                 engine::RectTransform* uiObjectToAlign) {
    if (worldObject) AlignToWorldPosition(worldObject->position(), uiObjectToAlign);
}

}  // namespace Tessel::UI
