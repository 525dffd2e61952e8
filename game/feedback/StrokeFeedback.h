#pragma once
// StrokeFeedback: the feel of a finger stroke, on the brush object below the player. The
// brush follows the point the player paints at, so that the painting trail (the brush's
// PaintOnMove, PositionsHistory and FXForPaintOnMove) moves with the finger: the brush's
// mode is Fill while painting, UnFill while erasing and DoNothing between strokes. The
// brush only shows the trail; the player lays the land (the brush has no ground to paint).
// The stroke loop plays while a stroke lasts at a level that follows the brush's speed (and
// a higher pitch for erasing), fading out when the finger lifts; an erasing stroke starts
// with eraseSound.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/feedback/SFX.h"

class PaintOnMove;
class Player;
class PositionsHistory;

class StrokeFeedback final : public engine::Component {
public:
    // After the input controller has handed this frame's finger moves to the player.
    static constexpr int kExecutionOrder = 20;

    engine::Ref<Player> player;
    engine::Ref<PaintOnMove> brush;
    engine::Ref<PositionsHistory> history;  // its recorded points are reserved up front
    engine::Ref<engine::AudioSource> strokeLoop;
    Tessel::SFX eraseSound;
    float fullLevelSpeed = 40;   // world units per second of unscaled time at full level
    float minLevel = 0.35f;      // level of a stroke that stands still
    float levelChangeSpeed = 6;  // level change per second of unscaled time
    float erasePitch = 1.35f;
    int reservedHistoryPoints = 8192;

    template <class R>
    static void Reflect(R& r) {
        r.Field("player", &StrokeFeedback::player);
        r.Field("brush", &StrokeFeedback::brush);
        r.Field("history", &StrokeFeedback::history);
        r.Field("strokeLoop", &StrokeFeedback::strokeLoop);
        r.Field("eraseSound", &StrokeFeedback::eraseSound);
        r.Field("fullLevelSpeed", &StrokeFeedback::fullLevelSpeed);
        r.Field("minLevel", &StrokeFeedback::minLevel);
        r.Field("levelChangeSpeed", &StrokeFeedback::levelChangeSpeed);
        r.Field("erasePitch", &StrokeFeedback::erasePitch);
        r.Field("reservedHistoryPoints", &StrokeFeedback::reservedHistoryPoints);
    }

    void Start() override;
    void Update() override;

private:
    void UpdateLoop(bool stroking, float speed, float dt);

    bool stroking_ = false;
    float speed_ = 0;  // smoothed, world units per second
};
