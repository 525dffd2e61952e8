#pragma once
// StopQueue: the conditions that hold a moving body. The body stands still while any
// predicate in `stoppers` is true. Predicates are bound operations (object + member), so
// RemoveStop finds an entry by naming the same operation of the same object again; an
// entry whose object has been destroyed is dropped the next time the queue is asked.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class StopQueue final : public engine::Component {
public:
    using Predicate = engine::Delegate<bool()>;

    std::vector<Predicate> stoppers;  // in the order added; duplicates allowed

    void AddStop(Predicate isStoppedQuery);
    // Removes the first entry equal to `isStoppedQuery`; nothing when there is none.
    void RemoveStop(const Predicate& isStoppedQuery);
    // True as soon as one predicate, in order, reports true (later ones are not asked).
    // An empty queue is never stopped.
    bool IsStopped();

    template <class R>
    static void Reflect(R&) {}
};
