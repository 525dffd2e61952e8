#pragma once
// Interface for components on a pooled object (or its descendants) that react when the
// object is taken out of its pool (OnReset) or given back (OnRelease), and, once, when its
// pool creates it (OnPooled).
namespace Tessel::Pooling {

class PooledObjectListener {
public:
    virtual ~PooledObjectListener() = default;
    virtual void OnRelease() = 0;
    virtual void OnReset() = 0;
    // Right after the pool made the object, before its first use (inactive when preloaded):
    // the place to make what every use needs, so that uses in play allocate nothing.
    virtual void OnPooled() {}
};

}  // namespace Tessel::Pooling
