#pragma once
// ComponentsUtils: fetch a component from a component's own object, its descendants or
// its ancestors on demand, keeping what was found in a Ref. Nothing is logged when no
// component is found: the one-argument form returns nullptr, the others false.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tessel {

class ComponentsUtils {
public:
    template <class ComponentToFind>
    static ComponentToFind* GetRequiredComponent(const engine::Component* parent) {
        return parent ? parent->gameObject()->GetComponent<ComponentToFind>() : nullptr;
    }

    // A live component already in componentToFind is kept; otherwise the parent's object
    // is searched and the result (none included) stored.
    template <class ComponentToFind>
    static bool GetRequiredComponent(const engine::Component* parent,
                                     engine::Ref<ComponentToFind>& componentToFind) {
        return Fill(componentToFind, [&] { return GetRequiredComponent<ComponentToFind>(parent); });
    }

    // As above, searching the parent's object and its active descendants, depth first.
    template <class ComponentToFind>
    static bool GetRequiredComponentInChildren(const engine::Component* parent,
                                               engine::Ref<ComponentToFind>& componentToFind) {
        return Fill(componentToFind, [&] {
            return parent ? parent->gameObject()->GetComponentInChildren<ComponentToFind>() : nullptr;
        });
    }

    // As above, searching the parent's object and its active ancestors.
    template <class ComponentToFind>
    static bool GetRequiredComponentInParent(const engine::Component* parent,
                                             engine::Ref<ComponentToFind>& componentToFind) {
        return Fill(componentToFind, [&] {
            return parent ? parent->gameObject()->GetComponentInParent<ComponentToFind>() : nullptr;
        });
    }

    // The first ComponentToFind, depth first, below the top object of `from`'s tree (its
    // scene), inactive objects included; nullptr when there is none.
    template <class ComponentToFind>
    static ComponentToFind* FindInScene(const engine::Component* from) {
        if (!from) return nullptr;
        engine::Transform* top = from->transform();
        while (top->parent()) top = top->parent();
        return top->gameObject()->GetComponentInChildren<ComponentToFind>(true);
    }

private:
    // Every form tests liveness: a reference to a destroyed component reads as none and is
    // searched again, so callers never receive a dead component.
    template <class C, class Search>
    static bool Fill(engine::Ref<C>& ref, Search&& search) {
        if (ref) return true;
        ref.Reset(search());
        return static_cast<bool>(ref);
    }
};

}  // namespace Tessel
