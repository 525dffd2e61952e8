/*
 * Turns JSON files under root_ into two kinds of cached result: data assets, owned in assets_, and
 * prototype object trees, kept by plain pointer in templates_. Both loaders look in their cache,
 * then in failed_, then in loading_, the shared stack of files being read, before they parse
 * anything. A tree is built in two passes: BuildNode makes objects and components and notes their
 * JSON in a TreeBuild, then ReadComponentFields fills the fields, so a reference may point
 * anywhere in the tree. Errors pile up in a list, and one is enough to discard the result.
 */
#include "engine/reflect/Assets.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonLimits.h"

namespace engine {
namespace {
// Authored files are small; these bounds only keep a broken or hostile one from taking the
// game down.
constexpr JsonLimits kAssetLimits{.maxBytes = size_t(16) << 20, .maxDepth = 256};
}  // namespace

// Layer names come from project.json and are loaded here, before a template can ask
// Layers::NameToLayer for one. A root without that file is accepted: exists() with an error_code
// does not throw, and a failed check counts as absent.
Assets::Assets(Engine& engine, std::filesystem::path root) : engine_(engine), root_(std::move(root)) {
    std::error_code ec;
    if (std::filesystem::exists(root_ / "project.json", ec)) {
        std::vector<std::string> errors;
        Json project;
        std::string error;
        if (ReadJsonFile("project.json", project, errors) && !Layers::Load(project, error))
            errors.push_back("project.json: " + error);
        Fail("project.json", errors);
    }
}

Assets::~Assets() = default;

// Puts the path in failed_, which both loaders check, so a file that failed as an asset is not
// tried again as a template. The messages go to the log and, for Errors(), to errors_.
void Assets::Fail(const std::string& path, const std::vector<std::string>& errors) {
    failed_.insert(path);
    for (const std::string& e : errors) {
        Log::Error(e);
        errors_.push_back(e);
    }
}

// Appends a message for whichever step fails: a missing file, a read error, or text that
// ParseJsonLimited rejects. It does not touch failed_; the caller passes the list to Fail.
bool Assets::ReadJsonFile(const std::string& path, Json& out, std::vector<std::string>& errors) {
    std::string text;
    if (!FileSystem::Exists(root_ / path)) {
        errors.push_back(path + ": file not found under " + root_.string());
        return false;
    }
    if (FileStatus status = FileSystem::ReadAllText(root_ / path, text); !status) {
        errors.push_back(path + ": " + status.error);
        return false;
    }
    std::string error;
    if (!ParseJsonLimited(text, kAssetLimits, out, error)) {
        errors.push_back(path + ": " + error);
        return false;
    }
    return true;
}

// The file is parsed as whatever type it names and stored by path alone; only then is it matched
// against the wanted type. A request for the wrong type therefore returns nullptr without marking
// the path as failed, and a later request for the right one still succeeds.
const void* Assets::LoadAsset(const std::string& path, const TypeInfo& wanted) {
    auto it = assets_.find(path);
    if (it == assets_.end()) {
        if (failed_.count(path)) return nullptr;
        // Reading fields or OnLoaded can load further assets, so this method can be re-entered.
        // With loading_ holding x, a, b and a request for a, the chain starts at a and reads "a →
        // b → a"; x is not part of the loop.
        if (auto first = std::find(loading_.begin(), loading_.end(), path); first != loading_.end()) {
            std::string chain;
            for (auto p = first; p != loading_.end(); ++p) chain += *p + " → ";
            Fail(path, {path + ": the data asset refers back to itself: " + chain + path});
            return nullptr;
        }
        std::vector<std::string> errors;
        Json j;
        if (!ReadJsonFile(path, j, errors)) {
            Fail(path, errors);
            return nullptr;
        }
        loading_.push_back(path);
        std::unique_ptr<Asset> asset = ParseAsset(j, path, nullptr, errors);
        loading_.pop_back();
        if (!asset) {
            Fail(path, errors);
            return nullptr;
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(j["type"].get<std::string>());
        LoadedAsset loaded;
        loaded.type = type;
        // Set only after ParseAsset, so OnLoaded does not see it yet; there the path is in
        // ctx.file.
        asset->assetPath = path;
        loaded.asset = std::move(asset);
        it = assets_.emplace(path, std::move(loaded)).first;
    }
    Asset* a = it->second.asset.get();
    // fromAsset gives the address as the wanted type, or null when the object is not one. Load
    // casts the void pointer straight to T, so the Asset pointer must not be returned in its
    // place.
    if (void* typed = wanted.fromAsset ? wanted.fromAsset(a) : nullptr) return typed;
    if (wrongTypes_.emplace(path, &wanted).second)
        Log::Error(path + ": is a " + it->second.type->name + ", not a " + wanted.name);
    return nullptr;
}

std::unique_ptr<Asset> Assets::ParseAsset(const Json& j, const std::string& name, const TypeInfo* wanted,
                                          std::vector<std::string>& errors) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        errors.push_back(name + ": a data asset needs a \"type\" naming its kind");
        return nullptr;
    }
    const std::string typeName = j["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (!type) {
        errors.push_back(name + ": field type: unknown type \"" + typeName + "\"");
        return nullptr;
    }
    if (!type->asAsset || !type->create) {
        errors.push_back(name + ": field type: \"" + typeName + "\" is not a data asset type");
        return nullptr;
    }
    // Compares registry entries, so a derived type is refused here although LoadAsset accepts it.
    // LoadAsset passes nullptr and does its own check.
    if (wanted && type != wanted) {
        errors.push_back(name + ": is a " + type->name + ", not a " + wanted->name);
        return nullptr;
    }
    void* object = type->create();
    // create returns an untyped pointer to the concrete object. The fields are read through that
    // pointer, while the unique_ptr owns the object through its Asset base and frees it if reading
    // fails.
    std::unique_ptr<Asset> asset(type->asAsset(object));
    ReadContext ctx;
    ctx.file = name;
    ctx.assets = this;
    try {
        detail::ReadRecord(*type, object, j, ctx);
        if (ctx.ok()) asset->OnLoaded(ctx);
    } catch (const Json::exception& e) {
        ctx.Error(std::string("cannot be read: ") + e.what());
    }
    if (!ctx.ok()) {
        errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
        return nullptr;
    }
    return asset;
}

GameObject* Assets::LoadTemplate(const std::string& path) {
    auto it = templates_.find(path);
    if (it != templates_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    std::vector<std::string> errors;
    // While its objects are being made a template is not yet in templates_, so meeting it again
    // here means it nests itself. A mere reference back, read later with the fields, is found in
    // templates_ above.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
        Fail(path, {path + ": the template contains itself"});
        return nullptr;
    }
    Json j;
    if (!ReadJsonFile(path, j, errors)) {
        Fail(path, errors);
        return nullptr;
    }
    loading_.push_back(path);
    std::string stem = std::filesystem::path(path).stem().string();
    // A file "templates/hat.json" without a name gives an object named "hat"; BuildNode would
    // otherwise call it "Object".
    if (j.is_object() && !j.contains("name")) j["name"] = stem;
    GameObject* root = BuildTree(j, path, engine_.PrototypeRoot(), errors);
    loading_.pop_back();
    if (!root) {
        Fail(path, errors);
        return nullptr;
    }
    templates_[path] = root;
    return root;
}

// What building one object tree collects as it goes: component fields are read once every
// object exists (so that references between them resolve), and own active flags are set
// last.
struct Assets::TreeBuild {
    TreeBuild(std::string name, std::vector<std::string>& errorList)
        : file(std::move(name)), errors(errorList) {}
    std::string file;
    std::vector<std::string>& errors;
    // The Json pointers lead into the document given to BuildTree, which must stay unchanged until
    // ReadComponentFields has run.
    std::vector<std::pair<Component*, const Json*>> fields;
    std::vector<std::pair<GameObject*, bool>> activeFlags;
    GameObject* root = nullptr;  // the tree's top object, once made

    void Error(const std::string& where, const std::string& reason) {
        errors.push_back(file + ": " + where + ": " + reason);
    }
};

namespace {

// The root is at depth 0, so 65 levels fit. Each level of children adds an array and an object, so
// the deepest allowed object sits 129 brackets deep, under the 256 of kAssetLimits. A nested
// template counts from 0 again in its own BuildTree.
constexpr int kMaxObjectDepth = 64;

void CheckObjectMembers(const Json& node, const std::string& objectName, Assets::TreeBuild& build) {
    static const char* known[] = {"name",  "template",   "position", "rotation",  "scale", "active",
                                  "layer", "components", "children", "overrides", "type"};
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
            std::end(known))
            build.Error(objectName, "unknown member \"" + it.key() + "\" of an object");
}

// Position, rotation, scale, the own active flag (returned, applied last) and the layer.
bool ReadPlacement(const Json& node, const std::string& objectName, GameObject& go,
                   Assets::TreeBuild& build) {
    ReadContext ctx;
    ctx.file = build.file;
    auto readInto = [&](const char* key, auto& value) {
        if (!node.contains(key)) return;
        ctx.path = {objectName, key};
        ValueTraits<std::decay_t<decltype(value)>>::Read(value, node[key], ctx);
    };
    // Start from what the object has, so that a copied template keeps its own placement for keys
    // the node leaves out. The active flag is different: it starts as true, whatever the
    // template's root had.
    glm::vec3 position = go.transform()->localPosition();
    glm::quat rotation = go.transform()->localRotation();
    glm::vec3 scale = go.transform()->localScale();
    bool active = true;
    readInto("position", position);
    readInto("rotation", rotation);
    readInto("scale", scale);
    readInto("active", active);
    if (node.contains("layer")) {
        const Json& l = node["layer"];
        // Numbers read as 64 bits, so that one past the 32-bit range is not taken as a layer.
        int64_t layer = l.is_string()           ? Layers::NameToLayer(l.get<std::string>())
                        : l.is_number_integer() ? l.get<int64_t>()
                                                : -1;
        // A value that is neither a string nor an integer, such as 1.5, arrives here as -1. The
        // number 4294967297 would wrap to 1 in 32 bits, but is refused as it stands.
        if (layer < 0 || layer > 31)
            build.Error(objectName, "field layer: unknown layer " + l.dump());
        else
            go.layer = static_cast<int>(layer);
    }
    build.errors.insert(build.errors.end(), ctx.errors.begin(), ctx.errors.end());
    go.transform()->SetLocalPositionAndRotation(position, rotation);
    go.transform()->SetLocalScale(scale);
    return active;
}

void AddComponents(const Json& node, const std::string& objectName, GameObject& go,
                   Assets::TreeBuild& build) {
    if (!node.contains("components")) return;
    const Json& list = node["components"];
    if (!list.is_array()) {
        build.Error(objectName, "field components: expected an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& cj = list[i];
        std::string where = objectName + ".components[" + std::to_string(i) + "]";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            build.Error(where, "a component needs a \"type\"");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(cj["type"].get<std::string>());
        if (!type || !type->isComponent || !type->create) {
            build.Error(where, "unknown component type \"" + cj["type"].get<std::string>() + "\"");
            continue;
        }
        Component* c = go.AddComponent(*type);
        if (cj.contains("enabled")) {
            if (cj["enabled"].is_boolean())
                c->SetEnabled(cj["enabled"].get<bool>());
            else
                build.Error(where, "field enabled: expected true or false");
        }
        build.fields.emplace_back(c, &cj);
    }
}

// Overrides change fields of components that a nested template brought along.
void CollectOverrides(const Json& node, const std::string& objectName, GameObject& go,
                      Assets::TreeBuild& build) {
    if (!node.contains("overrides")) return;
    const Json& list = node["overrides"];
    if (!list.is_array()) {
        build.Error(objectName, "field overrides: expected an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& oj = list[i];
        std::string where = objectName + ".overrides[" + std::to_string(i) + "]";
        if (!oj.is_object() || !oj.contains("type") || !oj["type"].is_string()) {
            build.Error(where, "an override needs a \"type\"");
            continue;
        }
        if (oj.contains("at") && !oj["at"].is_string()) {
            build.Error(
                where, "field at: expected an object path, found " + std::string(detail::JsonKind(oj["at"])));
            continue;
        }
        // This runs before the node's own children are built, so they cannot be targets.
        // AddComponents has already run, so a component the node itself added can be matched as
        // well as one from the template.
        Transform* target = go.transform()->Find(oj.value("at", std::string()));
        const TypeInfo* type = TypeRegistry::Instance().Find(oj["type"].get<std::string>());
        Component* found = nullptr;
        if (target && type)
            for (const auto& c : target->gameObject()->components())
                if (type->isInstance(c.get())) {
                    found = c.get();
                    break;
                }
        if (!found) {
            build.Error(where, "no component " + oj["type"].get<std::string>() + " to override");
            continue;
        }
        // Queued after the node's own components, so where both set a field of one component the
        // override is read last and wins.
        build.fields.emplace_back(found, &oj);
    }
}

// Reads the fields of every component and override collected, once the whole tree exists.
void ReadComponentFields(Assets& assets, GameObject* root, Assets::TreeBuild& build, ReadContext& ctx) {
    ctx.assets = &assets;
    ctx.root = root;
    for (auto& [component, j] : build.fields) {
        const TypeInfo& type = component->GetType();
        ctx.path.clear();
        ctx.file = build.file + ": object \"" + detail::PathOf(component, root) + "\" component " + type.name;
        void* typed = type.fromObject(component);
        for (auto m = j->begin(); m != j->end(); ++m) {
            if (m.key() == "type" || m.key() == "enabled" || m.key() == "at") continue;
            const FieldInfo* f = type.FindField(m.key());
            FieldScope scope(ctx, m.key());
            if (!f) {
                ctx.Error("unknown field of " + type.name);
                continue;
            }
            f->ops->Read(typed, m.value(), ctx);
        }
    }
}

}  // namespace

// Also the way in for trees that come from no file. A parent equal to PrototypeRoot makes the
// result a template, cached under name; under another parent the tree is not cached.
GameObject* Assets::BuildTree(const Json& json, const std::string& name, Transform* parent,
                              std::vector<std::string>& errors) {
    TreeBuild build(name, errors);
    const size_t before = errors.size();
    // Register before reading fields, so that references back to this template resolve.
    const bool isTemplate = parent == engine_.PrototypeRoot();
    ReadContext ctx;
    try {
        if (BuildNode(json, parent, build, 0)) {
            if (isTemplate) templates_[name] = build.root;
            ReadComponentFields(*this, build.root, build, ctx);
        }
    } catch (const Json::exception& e) {
        // The library's own checks, for whatever ours let through: the tree is not kept.
        errors.push_back(name + ": cannot be read: " + e.what());
    }
    // One error anywhere rejects the whole tree. Structural errors already went into errors, while
    // field errors are still in ctx. The cache entry is removed before the object it points at is
    // destroyed. Nested templates that loaded well stay cached.
    if (!build.root || !ctx.ok() || errors.size() != before) {
        errors.insert(errors.end(), ctx.errors.begin(), ctx.errors.end());
        if (isTemplate) templates_.erase(name);
        if (build.root) engine_.DestroyImmediate(build.root);
        return nullptr;
    }
    // Own active flags last, deepest first, so that the tree wakes once with its fields set.
    for (auto it = build.activeFlags.rbegin(); it != build.activeFlags.rend(); ++it)
        if (it->second) it->first->SetActive(true);
    return build.root;
}

// A new object, or a copy of the template the node names; inactive either way.
GameObject* Assets::CreateNodeObject(const Json& node, const std::string& objectName, Transform* parent,
                                     TreeBuild& build) {
    if (!node.contains("template")) {
        GameObject* go = engine_.CreateGameObject(objectName, parent);
        go->SetActive(false);
        return go;
    }
    if (!node["template"].is_string()) {
        build.Error(objectName, "field template: expected a template path");
        return nullptr;
    }
    std::string path = node["template"].get<std::string>();
    GameObject* proto = LoadTemplate(path);
    if (!proto) {
        build.Error(objectName, "field template: template \"" + path + "\" could not be loaded");
        return nullptr;
    }
    // Copied where nothing wakes, then moved in place still inactive.
    GameObject* go = engine_.Instantiate(*proto, engine_.PrototypeRoot());
    // A prototype's root can have its flag set, and a copy that kept it would wake on moving under
    // a live parent, before its fields and overrides were read.
    go->SetActive(false);
    go->transform()->SetParent(parent);
    if (node.contains("name")) go->name = objectName;
    return go;
}

GameObject* Assets::BuildNode(const Json& node, Transform* parent, TreeBuild& build, int depth) {
    if (!node.is_object()) {
        build.Error("object", "expected an object");
        return nullptr;
    }
    if (depth > kMaxObjectDepth) {
        build.Error("object", "nested too deeply");
        return nullptr;
    }
    if (node.contains("name") && !node["name"].is_string()) {
        build.Error("object",
                    std::string("field name: expected a string, found ") + detail::JsonKind(node["name"]));
        return nullptr;
    }
    std::string objectName = node.value("name", std::string("Object"));
    GameObject* go = CreateNodeObject(node, objectName, parent, build);
    if (!go) return nullptr;
    // Set as soon as the first object exists, so BuildTree can destroy a half-built tree even when
    // a JSON exception ends the recursion.
    if (!build.root) build.root = go;
    bool active = ReadPlacement(node, objectName, *go, build);
    CheckObjectMembers(node, objectName, build);
    AddComponents(node, objectName, *go, build);
    CollectOverrides(node, objectName, *go, build);
    if (node.contains("children")) {
        const Json& list = node["children"];
        if (!list.is_array()) build.Error(objectName, "field children: expected an array");
        // The result of a failed child is ignored: it has recorded its error, so BuildTree drops
        // the tree in any case, and its siblings are still checked.
        for (size_t i = 0; list.is_array() && i < list.size(); ++i)
            BuildNode(list[i], go->transform(), build, depth + 1);
    }
    build.activeFlags.emplace_back(go, active);
    return go;
}

}  // namespace engine
