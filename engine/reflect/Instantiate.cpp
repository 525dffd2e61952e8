/*
 * Copies an object tree in two passes. CopyStructure first makes the objects and components,
 * inactive, and notes in ctx.remap which copy stands for which original. Only then are fields
 * copied, when the map is complete, so a reference within the tree can be turned to the copy
 * whatever the order of the objects.
 */
#include "engine/reflect/Instantiate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {
namespace {

struct Pair {
    const GameObject* from;
    GameObject* to;
};

// Fills pairs with each parent before its children, which InstantiateTree relies on when walking
// it backwards.
GameObject* CopyStructure(Engine& engine, const GameObject& from, Transform* parent, CopyContext& ctx,
                          std::vector<Pair>& pairs) {
    GameObject* to = engine.CreateGameObject(from.name, parent);
    // Built inactive; activated once every field is in place.
    to->SetActive(false);
    to->layer = from.layer;
    const Transform* ft = from.transform();
    to->transform()->SetLocalPositionAndRotation(ft->localPosition(), ft->localRotation());
    to->transform()->SetLocalScale(ft->localScale());
    ctx.remap[&from] = to;
    ctx.remap[ft] = to->transform();
    pairs.push_back({&from, to});
    for (const auto& c : from.components()) {
        const TypeInfo& type = c->GetType();
        Component* copy = type.create ? to->AddComponent(type) : nullptr;
        if (!copy) {
            Log::Error("Instantiate: cannot copy component " + type.name + " of " + from.name);
            continue;
        }
        copy->SetEnabled(c->enabled());
        ctx.remap[c.get()] = copy;
    }
    for (Transform* child : ft->children())
        CopyStructure(engine, *child->gameObject(), to->transform(), ctx, pairs);
    return to;
}

}  // namespace

GameObject* InstantiateTree(Engine& engine, const GameObject& original, Transform* parent) {
    CopyContext ctx;
    std::vector<Pair> pairs;
    GameObject* root = CopyStructure(engine, original, parent, ctx, pairs);
    for (const Pair& p : pairs) {
        const auto& from = p.from->components();
        const auto& to = p.to->components();
        // A component that could not be copied has no remap entry and takes no place in the copy:
        // with originals A, B, C and B left out, A pairs with slot 0 and C with slot 1.
        for (size_t i = 0, j = 0; i < from.size() && j < to.size(); ++i) {
            if (ctx.remap.find(from[i].get()) == ctx.remap.end()) continue;
            Component* src = from[i].get();
            Component* dst = to[j++].get();
            const TypeInfo& type = src->GetType();
            void* s = type.fromObject(src);
            void* d = type.fromObject(dst);
            for (const FieldInfo& f : type.fields) f.ops->Copy(s, d, ctx);
        }
    }
    // Own active flags as in the original, deepest first so that activation happens once,
    // from the root, over the whole tree.
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
        if (it->to != root && it->from->activeSelf()) it->to->SetActive(true);
    // The root comes last, since it may sit under a live parent and wakes the subtree.
    if (original.activeSelf()) root->SetActive(true);
    return root;
}

}  // namespace engine
