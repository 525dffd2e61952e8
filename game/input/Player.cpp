/*
 * InputDown slows time, picks the stroke's mode and lays the first dab; InputMove fills the path
 * from the last stored point; InputUp or InputCancel restores time and clears the mode. The calls
 * share currentColor, which decides both what a dab does and whether Clamp applies, and
 * lastpaintColorPosition, which links one move to the next. Setup supplies the ground and
 * projection, and without them strokes lay nothing.
 */
#include "game/input/Player.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/DynamicNavMesh.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/SectionCourse.h"
#include "game/core/CoreDef.h"
#include "game/core/PaintableDef.h"
#include "game/ground/BasePaintable.h"
#include "game/ground/IsDirtyChecker.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PositionFromScreenPos.h"
#include "toolkit/feedback/VibrationManager.h"

ENGINE_REGISTER_TYPE(Player);

using Tessel::Vibration::VibrationManager;

float Player::MaxHeight() { return GetPaintableDef(*this).maxHeight; }

void Player::Setup(PositionFromScreenPos* projection, PaintableTiled* ground, DynamicNavMesh* navMesh,
                   SectionCourse* currentSection) {
    positionFromScreenPos = projection;
    paintable = ground;
    dynamicNavMesh = navMesh;
    section = currentSection;
    // The checker sits on the ground's own object; without a ground it is null, and InputUp then
    // skips the marking.
    paintableUpdateChecker = ground ? ground->GetComponent<IsDirtyChecker>() : nullptr;
    maskGroundToPaint = engine::Layers::GetMask({"Pathfinding"});
}

glm::vec3 Player::Clamp(glm::vec3 target) {
    const ::CoreDef& def = Tuning();
    // Erasing colours have alpha 0 and pass through unclamped, so a stroke can erase outside the
    // corridor but not paint there.
    if (currentColor.a <= 0 || !def.isClampPaintX) return target;
    const float offsetX = section ? section->offsetX : 0.0f;
    // min/max rather than std::clamp: a reversed authored range must not be undefined.
    target.x = std::min(std::max(target.x - offsetX, def.clampPaintX.x), def.clampPaintX.y) + offsetX;
    return target;
}

void Player::Dab(const glm::vec3& position) {
    if (PaintableTiled* ground = paintable.Get()) ground->ApplyPaint(position, radiusPaint, currentColor);
}

void Player::InputDown(glm::vec3) {
    const ::CoreDef& def = Tuning();
    GetEngine().SetTimeScale(def.timeScaleWhenEditing);
    glm::vec3 target;
    PositionFromScreenPos* projection = positionFromScreenPos.Get();
    // A failed projection lays nothing; the game stays slowed until the finger lifts.
    if (!projection || !projection->GetTargetPoint(target)) return;
    if (!def.isInputButton) {
        engine::RaycastHit hit;
        // The probe starts well above the projected point so that the downward test begins over
        // the land. With maxHeight 2 and y as the up axis, the plane lies 1.8 above its object and
        // the probe 4.8.
        const glm::vec3 probe = target + glm::vec3(0.0f, MaxHeight() + 1.0f, 0.0f);
        if (GroundTypeDetection::GetGroundTypeBelow(GetEngine(), probe, hit, maskGroundToPaint) ==
            GroundTypeDetection::Type::Solid) {
            currentInput_ = CurrentInput::Paint;
            PaintMode();
        } else {
            currentInput_ = CurrentInput::Unpaint;
            UnpaintMode();
        }
    }
    // Must follow the mode choice, because Clamp reads the colour just set. The probe above
    // therefore tests the spot under the finger, not the clamped one.
    target = Clamp(target);
    Dab(target);
    lastpaintColorPosition = target;
    VibrationManager::Vibrate(GetEngine(), VibrationManager::VibrationType::MEDIUM);
}

void Player::InputMove(glm::vec3) {
    glm::vec3 p;
    PositionFromScreenPos* projection = positionFromScreenPos.Get();
    // A miss keeps the last stored point, so the next hit also covers the gap.
    if (!projection || !projection->GetTargetPoint(p)) return;
    p = Clamp(p);
    float d = glm::distance(lastpaintColorPosition, p);
    // An unmoved point lays no dab, and the check keeps the division below from dividing by zero.
    if (d > 0) {
        const glm::vec3 dir = (lastpaintColorPosition - p) / d;
        float spacing = pointInterpolationDistance;
        if (!(spacing > 0)) {
            // A spacing of 0 would never end the walk below; one dab on the finger instead.
            if (!warnedSpacing_)
                engine::Log::Warning("Player " + gameObject()->name + ": pointInterpolationDistance " +
                                     std::to_string(spacing) + " is not above 0; each move lays one dab");
            warnedSpacing_ = true;
            spacing = d;
        }
        // From one spacing past the previous point towards p; the last dab lands on p.
        while (d > 0) {
            // With d = 2.5 and spacing 1, dabs land 1.5, 0.5 and 0 units from p. The previous
            // point is not painted again, and the last gap may be shorter than the spacing.
            d = std::max(0.0f, d - spacing);
            Dab(p + dir * d);
        }
    }
    lastpaintColorPosition = p;
    VibrationManager::Vibrate(GetEngine(), VibrationManager::VibrationType::MEDIUM);
}

void Player::InputUp() {
    GetEngine().SetTimeScale(1);
    currentInput_ = CurrentInput::None;
    if (IsDirtyChecker* checker = paintableUpdateChecker.Get()) checker->isDirty = true;
}

// Ends the stroke as InputUp does but leaves the dirty flag alone; dabs already laid stay on the
// ground.
void Player::InputCancel() {
    GetEngine().SetTimeScale(1);
    currentInput_ = CurrentInput::None;
}
