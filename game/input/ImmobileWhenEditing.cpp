/*
 * FixedUpdate zeroes x and z velocity by the player's stroke state, so button-mode strokes, which
 * leave it None, stop nothing.
 */
#include "game/input/ImmobileWhenEditing.h"

#include "game/input/Player.h"

ENGINE_REGISTER_TYPE(ImmobileWhenEditing);

void ImmobileWhenEditing::Setup(Player* p) { player = p; }

void ImmobileWhenEditing::FixedUpdate() {
    const Player* p = player.Get();
    engine::Rigidbody* rb = body.Get();
    if (!p || !rb || p->currentInput() == Player::CurrentInput::None) return;
    rb->SetVelocity(glm::vec3(0.0f, rb->velocity().y, 0.0f));
}
