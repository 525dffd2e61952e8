/*
 * Makes the player's stroke heard and drives the brush. Update moves this object to the painted
 * point, sets the brush mode from the input and passes the finger's speed to UpdateLoop, which
 * turns it into the loop's volume. stroking_ keeps the previous frame's state to detect a stroke's
 * start; speed_ carries the smoothed speed between frames.
 */
#include "game/feedback/StrokeFeedback.h"

#include "game/level/Section.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ground/PaintOnMove.h"
#include "game/ground/PositionsHistory.h"
#include "game/input/Player.h"

ENGINE_REGISTER_TYPE(StrokeFeedback);

void StrokeFeedback::Start() {
    // Clamped first, because a negative count cast to size_t would become a huge reservation.
    if (PositionsHistory* h = history.Get()) h->positions.reserve(size_t(std::max(reservedHistoryPoints, 0)));
    if (PaintOnMove* b = brush.Get()) {
        if (Player* p = player.Get()) b->SetPaintRadius(p->radiusPaint);
        b->mode = PaintOnMove::Mode::DoNothing;
    }
}

void StrokeFeedback::Update() {
    Player* p = player.Get();
    const Player::CurrentInput input = p ? p->currentInput() : Player::CurrentInput::None;
    const bool stroking = input != Player::CurrentInput::None;
    const float dt = static_cast<float>(Time().unscaledDeltaTime);
    float speed = 0;
    if (stroking) {
        const glm::vec3 target = p->lastpaintColorPosition;
        // Measured before the object moves to the target. A stroke's first frame counts as speed
        // 0, since the jump from the last stroke's end is not finger movement; dt > 0 prevents a
        // division by zero.
        if (stroking_ && dt > 0) speed = glm::distance(transform()->position(), target) / dt;
        transform()->SetPosition(target);
        if (!stroking_ && input == Player::CurrentInput::Unpaint) eraseSound.Play(GetEngine(), transform());
    }
    if (PaintOnMove* b = brush.Get()) {
        b->mode = input == Player::CurrentInput::Paint     ? PaintOnMove::Mode::Fill
                  : input == Player::CurrentInput::Unpaint ? PaintOnMove::Mode::UnFill
                                                           : PaintOnMove::Mode::DoNothing;
    }
    if (engine::AudioSource* loop = strokeLoop.Get())
        loop->pitch = input == Player::CurrentInput::Unpaint ? erasePitch : 1.0f;
    UpdateLoop(stroking, speed, dt);
    stroking_ = stroking;
}

void StrokeFeedback::UpdateLoop(bool stroking, float speed, float dt) {
    engine::AudioSource* loop = strokeLoop.Get();
    if (!loop) return;
    // The finger's speed jumps from frame to frame: smooth it over about a tenth of a second.
    speed_ += (speed - speed_) * std::min(1.0f, dt * 10);
    // With fullLevelSpeed 4, a speed_ of 2 gives 0.5; slow strokes are raised to minLevel, and
    // without a stroke the target is 0.
    const float target =
        stroking ? std::clamp(speed_ / std::max(fullLevelSpeed, 1e-3f), minLevel, 1.0f) : 0.0f;
    // The largest volume change this frame: a levelChangeSpeed of 5 at dt 0.02 allows 0.1.
    const float step = levelChangeSpeed * dt;
    loop->volume = std::clamp(target, loop->volume - step, loop->volume + step);
    if (stroking && !loop->isPlaying()) {
        // Capped at one step so that the loop fades in, even if the source was left at a higher
        // volume.
        loop->volume = std::min(loop->volume, step);
        loop->Play();
    } else if (!stroking && loop->isPlaying() && loop->volume <= 0) {
        // Reached only once the fade has brought the volume to 0, so the sound is not cut off.
        loop->Stop();
    }
}
