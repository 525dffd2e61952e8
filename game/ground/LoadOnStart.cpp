/*
 * Clears a ground and then loads a snapshot onto it; the reverse order would wipe the loaded
 * paint. Without a saver or its ground it only logs a warning.
 */
#include "game/ground/LoadOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_TYPE(LoadOnStart);

void LoadOnStart::Start() {
    PaintableTilesSaver* s = saver.Get();
    PaintableTiled* ground = s ? s->tilesInstance.Get() : nullptr;
    if (!ground) {
        engine::Log::Warning("LoadOnStart " + gameObject()->name +
                             ": no saver with a ground (saver.tilesInstance)");
        return;
    }
    ground->ClearCompletely();
    s->NewLoad();
}
