/*
 * Walks the listed colliders from where the last step stopped and turns them into build sources.
 * An unchanged one reuses the source the mesh data already holds, while a changed one is copied
 * into a buffer from the mesh data and checked by NavSource::Make. The budget is tested only
 * before a copy, and the cursor stays on a collider that did not fit, so the next step retries it.
 */
#include "engine/nav/NavSourceCollection.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"

namespace engine {

bool NavSourceCollection::Step(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    NavMeshSurface* surface = surface_.Get();
    if (!surface) {
        next_ = colliders_.size();
        return true;
    }
    NavMeshData& data = surface->navMeshData();
    const Clock::time_point start = Clock::now();
    int copies = 0;
    for (; next_ < colliders_.size(); ++next_) {
        Collider* collider = colliders_[next_].Get();
        if (!collider || !collider->isActiveAndEnabled() || !collider->HasShape()) continue;
        const uint64_t id = static_cast<uint32_t>(collider->InstanceId());
        const uint64_t version = collider->GeometryVersion();
        const NavSource* known = data.FindSource(id);
        if (known && known->version == version && known->area == area_) {
            sources_.push_back(*known);
            continue;
        }
        // Stop before a copy that would, at the pace so far, overrun the budget.
        if (copies > 0) {
            double spent = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            // Adds the average time per copy so far as the guess for the next one. With a budget
            // of 0.12 ms and copies of 0.05 ms, the second fits (0.05 + 0.05) and the third does
            // not (0.10 + 0.05).
            if (spent + spent / copies > budgetMs) break;
        }
        ++copies;
        std::shared_ptr<NavSourceGeometry> geometry = data.FreeGeometry();
        collider->AppendWorldTriangles(geometry->vertices, geometry->indices);
        if (geometry->indices.empty()) continue;
        NavSource source;
        std::string error;
        if (NavSource::Make(id, version, area_, std::move(geometry), source, error))
            sources_.push_back(std::move(source));
        else
            Log::Warning("NavMeshSurface '" + surface->name() + "': collider on '" + collider->name() +
                         "' left out of the navigation mesh: " + error);
    }
    return IsDone();
}

}  // namespace engine
