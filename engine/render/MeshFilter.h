#pragma once
// Holds the mesh its object draws (MeshRenderer) and that other components read (a mesh
// collider, the paintable ground). Shared ownership: copies of a template share the
// template's mesh; replace the pointer to give an object its own.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

class Mesh;

class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> mesh;

    template <class R>
    static void Reflect(R& r) {
        r.Field("mesh", &MeshFilter::mesh);
    }
};

}  // namespace engine
