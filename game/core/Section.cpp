#include "game/core/Section.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/CoreDef.h"

ENGINE_REGISTER_TYPE(Section);

engine::Transform* Section::Goal() const { return path.empty() ? nullptr : path.back().Get(); }

void Section::Setup(const CoreDef* def) {
    engine::Transform* goal = Goal();
    if (!goal) {
        engine::Log::Error("Section " + gameObject()->name +
                           ": the path has no last point; the section cannot be set up");
        return;
    }
    // Ground, spawn points, islands and the navigation mesh join this set-up as those
    // parts of the section land.
    if (def && def->winZonePrefab) GetEngine().Instantiate(def->winZonePrefab.Get(), goal);
    offsetX = goal->position().x;
}
