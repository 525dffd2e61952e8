#include "game/actors/RandomMover.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_TYPE(RandomMover);

namespace {
// Each mover gets its own sequence, the same on every run (headless runs repeat).
int32_t NextSeed() {
    static int32_t count = 0;
    return 7919 * ++count;
}
}  // namespace

RandomMover::RandomMover() : random_(NextSeed()) {}

void RandomMover::Update() {
    engine::Transform* moved = toMove.Get();
    if (!moved) return;
    const double now = Time().time;
    if (timeChangeDirection < now) {
        // Uniform inside the unit circle: the square root spreads the radius by area.
        const double angle = random_.NextDouble() * 2 * M_PI;
        const double radius = std::sqrt(random_.NextDouble());
        direction = glm::vec2(float(std::cos(angle) * radius), float(std::sin(angle) * radius));
        timeChangeDirection = float(now) + timeToChangeDirection;
    }
    const glm::vec3 holder = transform()->position();
    const glm::vec3 at = moved->position();
    if (glm::distance(at, holder) > radiusToMove) {
        const glm::vec2 back(holder.x - at.x, holder.z - at.z);
        const float length = glm::length(back);
        direction = length > 1e-6f ? back / length : glm::vec2(0);
        timeChangeDirection = float(now) + timeToChangeDirection;
    }
    const float step = Time().deltaTime * speed;
    moved->SetPosition(at + glm::vec3(direction.x * step, 0, direction.y * step));
}
