#pragma once
// Interface for components on a pooled object (or its descendants) that react when the
// object is taken out of its pool (OnReset) or given back (OnRelease).
namespace Tessel::Pooling {

class PooledObjectListener {
public:
    virtual ~PooledObjectListener() = default;
    virtual void OnRelease() = 0;
    virtual void OnReset() = 0;
};

}  // namespace Tessel::Pooling
