#pragma once
// Builds and keeps up to date the navigation mesh of the geometry under it: the colliders
// on the layers in `layerMask` inside the box (center, size) in this object's local space
// (the box is taken as its world-space axis-aligned bounds; ground below its lower face
// stays out of the mesh). While enabled, its mesh is one of those the NavMesh subsystem
// queries. Lengths in world units, angles in degrees.
//
// BuildNavMesh() builds in full, now. An update collects the sources (CollectSources,
// then Step the collection) and hands them to UpdateNavMesh, which rebuilds the changed
// tiles on a worker thread; the result is in effect from the start of a later frame.
// UpdateNavMeshRoutine runs those steps back to back. Updates are swapped in by the NavMesh
// subsystem, so they take effect only while the surface is enabled. Destroying the surface
// during an update is safe.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshUpdateOperation.h"
#include "engine/nav/NavSourceCollection.h"

namespace engine {

class Collider;
class NavMeshData;

class NavMeshSurface final : public Component {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentSlope = 45.0f;  // degrees
    float agentClimb = 0.4f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 50;                     // cells per tile side
    glm::vec3 center{0.0f, 2.0f, 0.0f};    // of the bounds, local
    glm::vec3 size{10.0f, 10.0f, 10.0f};   // of the bounds, local
    uint32_t layerMask = 0xffffffffu;      // layers whose colliders are sources
    std::string defaultArea = "Walkable";  // area of the polygons made

    template <class R>
    static void Reflect(R& r) {
        r.Field("agentRadius", &NavMeshSurface::agentRadius);
        r.Field("agentHeight", &NavMeshSurface::agentHeight);
        r.Field("agentSlope", &NavMeshSurface::agentSlope);
        r.Field("agentClimb", &NavMeshSurface::agentClimb);
        r.Field("cellSize", &NavMeshSurface::cellSize);
        r.Field("cellHeight", &NavMeshSurface::cellHeight);
        r.Field("tileSize", &NavMeshSurface::tileSize);
        r.Field("center", &NavMeshSurface::center);
        r.Field("size", &NavMeshSurface::size);
        r.Field("layerMask", &NavMeshSurface::layerMask);
        r.Field("defaultArea", &NavMeshSurface::defaultArea);
        r.Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
    }

    // Collects every source and builds the whole mesh now. A surface without sources gets
    // an empty mesh (logged); bad settings or an unknown area leave the mesh as it was.
    void BuildNavMesh();

    // Starts gathering the sources (listing the colliders now; see NavSourceCollection).
    NavSourceCollection CollectSources();
    // Starts an asynchronous update from a finished collection of this surface (an
    // unfinished one is finished first). The handle is done once the tiles are in effect.
    NavMeshUpdateOperation UpdateNavMesh(NavSourceCollection& sources);
    // Collects everything now and starts the update.
    NavMeshUpdateOperation UpdateNavMesh();
    // The handle of the last update started (empty before the first).
    const NavMeshUpdateOperation& LastUpdate() const { return lastUpdate_; }

    // The update as a routine: lists the colliders, takes them all in and starts the
    // asynchronous update, then ends, all in the frame it starts in (LastUpdate() tells
    // when the tiles are in effect: at the next frame start if the worker is done by then).
    // Copying a changed ground tile costs the main thread about 0.1 ms; waiting a frame
    // between copies made the whole update many frames late.
    static Routine UpdateNavMeshRoutine(Ref<NavMeshSurface> surface);

    // The settings the fields describe, with the bounds in world space.
    NavBuildSettings BuildSettings() const;
    Bounds WorldBounds() const;
    NavMeshData& navMeshData() { return *data_; }
    const NavMeshData& navMeshData() const { return *data_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // The area index of defaultArea, or -1 after logging why it is unusable.
    int ResolveArea(const char* operation) const;
    std::string Describe() const;
    // Names the mesh after this surface (a new name only when the surface's name changed).
    void NameData();
    // Refills `collection` with this surface's colliders, reusing its lists.
    void ListColliders(NavSourceCollection& collection);

    std::unique_ptr<NavMeshData> data_;
    std::string dataNamedFor_;        // the surface name the mesh's name was made from
    NavSourceCollection collection_;  // UpdateNavMesh()'s, kept for its lists
    std::vector<Collider*> found_;
    NavMeshUpdateOperation lastUpdate_;
};

}  // namespace engine
