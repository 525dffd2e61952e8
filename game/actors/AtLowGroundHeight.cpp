#include "game/actors/AtLowGroundHeight.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/PaintableDef.h"
#include "game/ground/BasePaintable.h"

ENGINE_REGISTER_TYPE(AtLowGroundHeight);

void AtLowGroundHeight::FixPosition() {
    glm::vec3 p = transform()->position();
    p.y = -GetPaintableDef(*this).maxHeight;
    transform()->SetPosition(p);
    // Ray casts see moved colliders only after a sync (the shell turns automatic sync off);
    // without one, whatever looks at the ground before the next physics step finds it
    // still where the template put it.
    GetEngine().Get<engine::PhysicsWorld>().SyncTransforms();
}
