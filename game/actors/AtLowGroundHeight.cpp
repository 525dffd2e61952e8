#include "game/actors/AtLowGroundHeight.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/CoreDef.h"
#include "game/ground/PaintableDef.h"

ENGINE_REGISTER_TYPE(AtLowGroundHeight);

void AtLowGroundHeight::FixPosition() {
    const ::CoreDef* def = CoreDef();
    if (!def) return;  // the lookup has logged why
    if (!def->paintableDef) {
        engine::Log::Error("AtLowGroundHeight on " + gameObject()->name +
                           ": the CoreDef has no paintableDef; the object keeps its height");
        return;
    }
    glm::vec3 p = transform()->position();
    p.y = -def->paintableDef->maxHeight;
    transform()->SetPosition(p);
}
