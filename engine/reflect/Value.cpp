/*
 * Holds the parts of reading, writing and copying that do not depend on a field's C++ type.
 * ReadRecord, WriteRecord and CopyRecord walk a TypeInfo's fields and call their FieldOps, which
 * lead through ValueTraits back here for nested records and references. Failures collect in the
 * ReadContext with file and field path, so one pass can report several.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Assets.h"

namespace engine {

std::string ReadContext::FieldPath() const {
    std::string p;
    for (const std::string& part : path) {
        if (!p.empty()) p += '.';
        p += part;
    }
    return p;
}

// With file "a.json" and path parts "levels[2]" and "count", the entry reads "a.json: field
// levels[2].count: reason". An empty path drops the field part.
void ReadContext::Error(const std::string& reason) {
    std::string where = file.empty() ? std::string("<data>") : file;
    std::string field = FieldPath();
    errors.push_back(where + (field.empty() ? "" : ": field " + field) + ": " + reason);
}

const char* detail::JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "a value of another kind";
    }
}

// Gives the first component in list order that is of the wanted type or derived from it, so a
// reference cannot reach a second match on the same object.
static Object* PickOfType(GameObject* go, const TypeInfo& wanted) {
    if (wanted.id == typeid(GameObject)) return go;
    if (wanted.id == typeid(Transform)) return go->transform();
    for (const auto& c : go->components())
        if (wanted.isInstance && wanted.isInstance(c.get())) return c.get();
    return nullptr;
}

Object* detail::ResolveReference(ReadContext& ctx, const std::string& text, const TypeInfo& wanted) {
    GameObject* base = nullptr;
    std::string sub;
    // For "x/y.json:A/B" the match is at 3: the file is the first 8 characters, the colon must be
    // at 8, and the object path starts at 9. Text with no ".json" in it is a path from ctx.root.
    size_t json = text.find(".json");
    if (json != std::string::npos) {
        std::string file = text.substr(0, json + 5);
        if (json + 5 < text.size()) {
            if (text[json + 5] != ':') {
                ctx.Error("malformed reference \"" + text + "\"");
                return nullptr;
            }
            sub = text.substr(json + 6);
        }
        if (!ctx.assets) {
            ctx.Error("cannot load template \"" + file + "\" here");
            return nullptr;
        }
        base = ctx.assets->LoadTemplate(file);
        if (!base) {
            ctx.Error("template \"" + file + "\" could not be loaded");
            return nullptr;
        }
    } else {
        if (!ctx.root) {
            ctx.Error("object path \"" + text + "\" used outside a template");
            return nullptr;
        }
        base = ctx.root;
        sub = text;
    }
    Transform* t = base->transform()->Find(sub);
    if (!t) {
        ctx.Error("no object at \"" + text + "\"");
        return nullptr;
    }
    Object* o = PickOfType(t->gameObject(), wanted);
    if (!o) ctx.Error("object \"" + text + "\" has no " + wanted.name);
    return o;
}

// The result must point at the wanted type itself, because ValueTraits casts it straight to A*
// without a check.
const void* detail::ResolveAsset(ReadContext& ctx, const std::string& path, const TypeInfo& wanted) {
    if (!ctx.assets) {
        ctx.Error("cannot load asset \"" + path + "\" here");
        return nullptr;
    }
    const void* a = ctx.assets->LoadAsset(path, wanted);
    if (!a) ctx.Error("asset \"" + path + "\" could not be loaded as " + wanted.name);
    return a;
}

std::string detail::PathOf(const Object* object, const GameObject* root) {
    const GameObject* go = dynamic_cast<const GameObject*>(object);
    if (!go) {
        if (auto* t = dynamic_cast<const Transform*>(object)) go = t->gameObject();
        if (auto* c = dynamic_cast<const Component*>(object)) go = c->gameObject();
    }
    if (!go || !root) return {};
    std::string path;
    // Climbs from the object to root, putting each name in front: B under A under root gives "B",
    // then "A/B". Root's own name is left out, and root itself gives ".". An object outside root
    // runs out of parents and gives an empty string.
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        if (t == root->transform()) return path.empty() ? "." : path;
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    }
    return {};
}

// Fields absent from the JSON keep their present values. A bad field does not stop the ones after
// it, so the record may be partly changed when this returns false.
bool detail::ReadRecord(const TypeInfo& type, void* record, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected an object, found ") + JsonKind(j));
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The "type" tag of asset files; saved records have none and may have a field "type".
        if (ctx.path.empty() && !ctx.ignoreUnknownFields &&
            (it.key() == "type" || (type.isComponent && it.key() == "enabled")))
            continue;
        const FieldInfo* f = type.FindField(it.key());
        if (!f) {
            if (!ctx.ignoreUnknownFields) {
                // Pushed before the error is added, so that the message names the unknown key as
                // part of the path.
                FieldScope scope(ctx, it.key());
                ctx.Error("unknown field of " + type.name);
                ok = false;
            }
            continue;
        }
        FieldScope scope(ctx, it.key());
        // Read stands to the left of && so that it runs even when an earlier field has failed.
        ok = f->ops->Read(record, it.value(), ctx) && ok;
    }
    return ok;
}

void detail::WriteRecord(const TypeInfo& type, const void* record, Json& out, WriteContext& ctx) {
    // Json is ordered_json, which keeps insertion order, so the keys come out in the order of
    // type.fields.
    out = Json::object();
    for (const FieldInfo& f : type.fields) {
        Json value;
        f.ops->Write(record, value, ctx);
        out[f.name] = std::move(value);
    }
}

// Both pointers must be to objects of this type. Members that are not reflected stay as they are
// in the target, and Refs go through ctx.Remap, which leaves those to objects outside the copied
// tree pointing at the same object.
void detail::CopyRecord(const TypeInfo& type, const void* from, void* to, CopyContext& ctx) {
    for (const FieldInfo& f : type.fields) f.ops->Copy(from, to, ctx);
}

}  // namespace engine
