#include "engine/render/MeshLibrary.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/reflect/ReadContext.h"

namespace engine {
namespace {
struct Library {
    std::map<std::string, MeshLibrary::Builder, std::less<>> builders;
    std::map<std::string, std::shared_ptr<Mesh>> built;  // canonical request text → mesh
};
Library& Lib() {
    static Library lib;
    return lib;
}
}  // namespace

void MeshLibrary::Register(const std::string& name, Builder builder) {
    Lib().builders[name] = std::move(builder);
}

bool MeshLibrary::IsRegistered(const std::string& name) { return Lib().builders.count(name) != 0; }

std::vector<std::string> MeshLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Lib().builders) names.push_back(name);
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
    Library& lib = Lib();
    auto builder = lib.builders.find(name);
    if (builder == lib.builders.end()) {
        error = "unknown mesh '" + name + "' (known:";
        for (const auto& [known, b] : lib.builders) error += " " + known;
        error += ")";
        return nullptr;
    }
    std::string key = params.is_null() ? Json(name).dump() : params.dump();
    if (auto it = lib.built.find(key); it != lib.built.end()) return it->second;
    std::shared_ptr<Mesh> mesh = builder->second(params);
    if (!mesh) {
        error = "mesh '" + name + "' could not be built from " + key;
        return nullptr;
    }
    lib.built[key] = mesh;
    return mesh;
}

std::shared_ptr<Mesh> MeshLibrary::Get(const std::string& name) {
    std::string error;
    std::shared_ptr<Mesh> mesh = Get(Json(name), error);
    if (!mesh) Log::Error("MeshLibrary: " + error);
    return mesh;
}

Json MeshLibrary::RequestOf(const Mesh* mesh) {
    if (!mesh) return nullptr;
    for (const auto& [key, built] : Lib().built)
        if (built.get() == mesh) return Json::parse(key);
    return nullptr;
}

bool ValueTraits<std::shared_ptr<Mesh>>::Read(std::shared_ptr<Mesh>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return true;
    }
    std::string error;
    v = MeshLibrary::Get(j, error);
    if (!v) ctx.Error(error);
    return v != nullptr;
}

}  // namespace engine
