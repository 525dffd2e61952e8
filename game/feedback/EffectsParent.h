#pragma once
// Where the game's one-off effects live: under the core game's dynamic container, which
// gives its pooled children back at every level change, so an effect outlives the runner,
// gate or section that played it. Outside a core game: the component's parent.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

engine::Transform* EffectsParent(engine::Component& component);
