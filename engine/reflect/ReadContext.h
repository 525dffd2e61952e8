#pragma once
// State carried through reading, writing and copying reflected values: the file and field
// being read (for error messages), where references resolve, and how copies remap them.
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Assets;
class GameObject;
class Object;

struct ReadContext {
    std::string file;                  // shown in every error
    std::vector<std::string> path;     // field path being read, e.g. levels[2].sectionCount
    std::vector<std::string> errors;   // "file: field: reason"
    Assets* assets = nullptr;          // resolves asset and template paths; none: such refs fail
    GameObject* root = nullptr;        // object paths inside a template resolve from here
    bool ignoreUnknownFields = false;  // saved records skip members the type does not have

    void Error(const std::string& reason);
    std::string FieldPath() const;
    bool ok() const { return errors.empty(); }
};

struct WriteContext {
    const GameObject* root = nullptr;  // references inside it are written as paths
};

struct CopyContext {
    // Source object → its copy, for every object of the template being copied.
    std::unordered_map<const Object*, Object*> remap;
    Object* Remap(Object* source) const {
        auto it = remap.find(source);
        return it == remap.end() ? source : it->second;
    }
};

// Pushes a field name onto ctx.path for the life of the scope.
struct FieldScope {
    FieldScope(ReadContext& c, std::string name) : ctx(c) { ctx.path.push_back(std::move(name)); }
    ~FieldScope() { ctx.path.pop_back(); }
    ReadContext& ctx;
};

}  // namespace engine
