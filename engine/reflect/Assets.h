#pragma once
// Loads data assets and templates from JSON files under the assets folder, once each,
// and owns them for the engine's life.
//
// A data asset file:  {"type": "CoreDef", "timeScaleWhenEditing": 0.5, ...}
// A template file (an object tree):
//   {"name": "Runner", "active": true, "layer": "Default",
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "RunnerAlly", "speed": 4, "body": "Body"}],
//    "children": [{"name": "Body", ...}, {"template": "templates/hat.json", "name": "Hat",
//                  "overrides": [{"type": "Hat", "at": "Brim", "size": 2}]}]}
// References: "Body/Arm" (a path inside the template, "." its root), "templates/x.json"
// (another template's root) or "templates/x.json:Body" (an object inside it); the
// referenced object must carry the field's component type.
// Bad data (malformed JSON, a file over the size or nesting limits, unknown type or field,
// mistyped or out-of-range value, dangling reference, a file that contains itself) is
// reported once, with file, field and reason; the load returns nullptr, builds nothing
// and nothing crashes. A path that failed stays failed for the engine's life.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Assets {
public:
    Assets(Engine& engine, std::filesystem::path root);
    ~Assets();

    Engine& GetEngine() const { return engine_; }
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path FullPath(const std::string& path) const { return root_ / path; }

    template <class T>
    const T* Load(const std::string& path) {
        return static_cast<const T*>(LoadAsset(path, TypeOf<T>()));
    }
    // A data asset of the wanted type (or a type derived from it), or nullptr.
    const void* LoadAsset(const std::string& path, const TypeInfo& wanted);
    // The template's prototype root (inactive, never updated), or nullptr.
    GameObject* LoadTemplate(const std::string& path);
    template <class T>
    T* LoadTemplate(const std::string& path);

    // Reads a data asset from text that did not come from a file (tests, tools).
    // The caller owns the result; errors go to `errors`.
    std::unique_ptr<Asset> ParseAsset(const Json& json, const std::string& name, const TypeInfo* wanted,
                                      std::vector<std::string>& errors);
    // Builds an object tree (under `parent`, inactive unless the data says otherwise).
    GameObject* BuildTree(const Json& json, const std::string& name, Transform* parent,
                          std::vector<std::string>& errors);

    // Errors of every failed load, most recent last.
    const std::vector<std::string>& Errors() const { return errors_; }

    struct TreeBuild;  // what building one object tree collects

private:
    struct LoadedAsset {
        std::unique_ptr<Asset> asset;
        const TypeInfo* type = nullptr;
    };
    bool ReadJsonFile(const std::string& path, Json& out, std::vector<std::string>& errors);
    GameObject* BuildNode(const Json& node, Transform* parent, TreeBuild& build, int depth);
    GameObject* CreateNodeObject(const Json& node, const std::string& objectName, Transform* parent,
                                 TreeBuild& build);
    // Reports each error once and remembers that `path` failed.
    void Fail(const std::string& path, const std::vector<std::string>& errors);

    Engine& engine_;
    std::filesystem::path root_;
    std::map<std::string, LoadedAsset> assets_;
    std::map<std::string, GameObject*> templates_;
    std::vector<std::string> loading_;  // guards against files that contain themselves
    std::set<std::string> failed_;      // paths whose load failed, already reported
    std::vector<std::string> errors_;
};

template <class T>
T* Assets::LoadTemplate(const std::string& path) {
    GameObject* root = LoadTemplate(path);
    return root ? root->template GetComponent<T>() : nullptr;
}

}  // namespace engine
