/*
 * Runs, loads and copies the listeners that data binds to an event, each kept as a target
 * reference and a method name. Loading checks the name against the target's components but stores
 * only the text, so the method is looked up afresh on each call.
 */
#include "engine/core/Event.h"

#include "engine/core/GameObject.h"

namespace engine {

// The first component whose type has the method gets the call, and later ones with the same method
// do not. A target that is gone is passed over silently.
void BoundCall::Invoke() const {
    Object* o = target.Get();
    if (!o) return;
    GameObject* go = dynamic_cast<GameObject*>(o);
    if (!go) return;
    for (const auto& c : go->components()) {
        const TypeInfo& type = c->GetType();
        if (const MethodInfo* m = type.FindMethod(method)) {
            m->invoke(type.fromObject(c.get()));
            // Leaving at once also keeps the loop off the component list, which the called method
            // may have changed.
            return;
        }
    }
    Log::Warning("Event: " + go->name + " has no method " + method);
}

bool detail::ReadBoundCalls(std::vector<BoundCall>& calls, const Json& j, ReadContext& ctx) {
    calls.clear();
    if (j.is_null()) return true;
    if (!j.is_array()) {
        ctx.Error("expected a list of {\"target\": path, \"method\": name}");
        return false;
    }
    bool ok = true;
    // A bad item is skipped and the rest still load, so calls can hold entries even when the
    // result is false.
    for (const Json& item : j) {
        if (!item.is_object() || !item.contains("target") || !item["target"].is_string() ||
            !item.contains("method") || !item["method"].is_string()) {
            ctx.Error("expected a list of {\"target\": path, \"method\": name}");
            ok = false;
            continue;
        }
        Object* o = ResolveReference(ctx, item["target"].get<std::string>(), TypeOf<GameObject>());
        if (!o) {
            ok = false;
            continue;
        }
        auto* go = static_cast<GameObject*>(o);
        std::string method = item["method"].get<std::string>();
        bool found = false;
        for (const auto& c : go->components())
            if (c->GetType().FindMethod(method)) found = true;
        if (!found) {
            ctx.Error("no component of \"" + go->name + "\" has a method " + method);
            ok = false;
            continue;
        }
        calls.push_back({Ref<Object>(o), method});
    }
    return ok;
}

void detail::CopyBoundCalls(const std::vector<BoundCall>& from, std::vector<BoundCall>& to,
                            CopyContext& ctx) {
    to.clear();
    // A destroyed target becomes a null reference, but its entry stays, so both lists keep the
    // same length and order.
    for (const BoundCall& c : from)
        to.push_back({Ref<Object>(c.target.Get() ? ctx.Remap(c.target.Get()) : nullptr), c.method});
}

}  // namespace engine
