#pragma once
// Player: the inputs listener while a level is played. A finger stroke becomes brush dabs
// on the section's ground: the press lays one dab under the finger, dragging lays dabs
// every pointInterpolationDistance along the finger's path, and lifting the finger marks
// the ground as changed for that frame. The game runs at timeScaleWhenEditing while the
// finger is down. A stroke paints or erases by the ground under the press, or, in button
// mode, by the colour the paint and erase buttons set.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"
#include "game/core/IInputsListener.h"

class DynamicNavMesh;
class IsDirtyChecker;
class PaintableTiled;
class PositionFromScreenPos;
class SectionCourse;

class Player final : public CoreBehaviour, public IInputsListener {
public:
    enum class CurrentInput : int32_t { None = 0, Paint = 1, Unpaint = 2 };

    static constexpr engine::Color kPaintColor{0, 0, 0, 1};
    static constexpr engine::Color kUnpaintColor{0, 0, 0, 0};

    engine::Ref<PositionFromScreenPos> positionFromScreenPos;
    engine::Ref<IsDirtyChecker> paintableUpdateChecker;
    engine::Ref<PaintableTiled> paintable;
    engine::Ref<DynamicNavMesh> dynamicNavMesh;  // kept for others; the player does not use it
    float radiusPaint = 1;                       // world units
    engine::Color currentColor = kPaintColor;    // alpha 1 paints, alpha 0 erases
    float pointInterpolationDistance = 1;        // world units between dabs; must be > 0
    uint32_t maskGroundToPaint = 0;              // the "Pathfinding" layer
    engine::Ref<SectionCourse> section;
    glm::vec3 lastpaintColorPosition{0.0f};

    // What the current stroke does: Paint or Unpaint in ground-probe mode, None between
    // strokes and throughout strokes in button mode.
    CurrentInput currentInput() const { return currentInput_; }

    void Setup(PositionFromScreenPos* positionFromScreenPos, PaintableTiled* paintable,
               DynamicNavMesh* dynamicNavMesh, SectionCourse* section);

    // The screen positions are not used: the projection reads the pointer itself.
    void InputDown(glm::vec3 screenPos) override;
    void InputMove(glm::vec3 screenPosition) override;
    void InputUp() override;
    void InputCancel() override;

    void PaintMode() { currentColor = kPaintColor; }
    void UnpaintMode() { currentColor = kUnpaintColor; }

    template <class R>
    static void Reflect(R& r) {
        CoreBehaviour::Reflect(r);
        r.Field("radiusPaint", &Player::radiusPaint);
        r.Field("currentColor", &Player::currentColor);
        r.Field("pointInterpolationDistance", &Player::pointInterpolationDistance);
    }

private:
    float MaxHeight();
    // Painting strokes keep x within clampPaintX around the section's offsetX.
    glm::vec3 Clamp(glm::vec3 target);
    void Dab(const glm::vec3& position);

    CurrentInput currentInput_ = CurrentInput::None;
    bool warnedSpacing_ = false;
};
