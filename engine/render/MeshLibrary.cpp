/*
 * Turns a mesh request from data into a shared mesh and back again. Builders sit in one
 * program-wide table, while each library instance caches what it built under the request's JSON
 * text. Reading a mesh field goes through Get, which looks up the cache before calling a builder;
 * writing goes through RequestOf, which parses the cache key back into the request. A builder must
 * be registered before the first request that names it.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ReadContext.h"

namespace engine {
namespace {
// A function-local static is built on first call, so builders can be registered during static
// initialisation in any order.
std::map<std::string, MeshLibrary::Builder, std::less<>>& Builders() {
    static std::map<std::string, MeshLibrary::Builder, std::less<>> builders;
    return builders;
}
}  // namespace

// A repeated name replaces the builder, but meshes already cached keep the old one's result.
void MeshLibrary::Register(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

bool MeshLibrary::IsRegistered(const std::string& name) { return Builders().count(name) != 0; }

std::vector<std::string> MeshLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

std::shared_ptr<Mesh> MeshLibrary::Get(const Json& request, std::string& error) {
    std::string name;
    Json params;
    if (request.is_string()) {
        name = request.get<std::string>();
    } else if (request.is_object() && request.contains("builder") && request["builder"].is_string()) {
        name = request["builder"].get<std::string>();
        params = request;
    } else {
        error = "expected a mesh name or {\"builder\": name, ...parameters}";
        return nullptr;
    }
    const auto& builders = Builders();
    auto builder = builders.find(name);
    if (builder == builders.end()) {
        error = "unknown mesh '" + name + "' (known:";
        for (const auto& [known, b] : builders) error += " " + known;
        error += ")";
        return nullptr;
    }
    // The whole request is the key, so "Cube" and {"builder": "Cube"} are built and cached
    // separately. A bare name is dumped with its quotes, which keeps every key parseable by
    // RequestOf.
    std::string key = params.is_null() ? Json(name).dump() : params.dump();
    if (auto it = built_.find(key); it != built_.end()) return it->second;
    std::shared_ptr<Mesh> mesh = builder->second(params);
    if (!mesh) {
        // Failures are not cached: the same request calls the builder again next time.
        error = "mesh '" + name + "' could not be built from " + key;
        return nullptr;
    }
    built_[key] = mesh;
    return mesh;
}

std::shared_ptr<Mesh> MeshLibrary::Get(const std::string& name) {
    std::string error;
    std::shared_ptr<Mesh> mesh = Get(Json(name), error);
    if (!mesh) Log::Error("MeshLibrary: " + error);
    return mesh;
}

// Matches by pointer, not content, so an edited copy of a library mesh yields null.
Json MeshLibrary::RequestOf(const Mesh* mesh) const {
    if (!mesh) return nullptr;
    for (const auto& [key, built] : built_)
        if (built.get() == mesh) return Json::parse(key);
    return nullptr;
}

bool ValueTraits<std::shared_ptr<Mesh>>::Read(std::shared_ptr<Mesh>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return true;
    }
    // Null was accepted above because clearing the field needs no engine; building does.
    if (!ctx.assets) {
        ctx.Error("a mesh is read only with the assets of an engine, which build it");
        return false;
    }
    std::string error;
    v = ctx.assets->GetEngine().Get<MeshLibrary>().Get(j, error);
    if (!v) ctx.Error(error);
    return v != nullptr;
}

// A mesh this library did not build is written as null, and so reads back as no mesh.
void ValueTraits<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& v, Json& out, WriteContext& ctx) {
    const MeshLibrary* library = ctx.root ? ctx.root->GetEngine().TryGet<MeshLibrary>() : nullptr;
    out = library ? library->RequestOf(v.get()) : Json(nullptr);
}

}  // namespace engine
