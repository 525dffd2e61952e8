#pragma once
// Counts the heap allocations (operator new, every form) that the calling thread makes
// while an AllocationCounter lives. The replaced operators (AllocationCounter.cpp) serve
// the whole benchmark binary and count nothing outside such a window.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations so far in this window.
    long Count() const;

private:
    long start_;
};
