#include "game/actors/AtLowGroundHeight.h"

#include "engine/core/Transform.h"
#include "game/ground/BasePaintable.h"
#include "game/ground/PaintableDef.h"

ENGINE_REGISTER_TYPE(AtLowGroundHeight);

void AtLowGroundHeight::FixPosition() {
    glm::vec3 p = transform()->position();
    p.y = -GetPaintableDef(*this).maxHeight;
    transform()->SetPosition(p);
}
