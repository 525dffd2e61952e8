/*
 * Replaces the global new and delete operators to keep a per-thread tally that only rises while at
 * least one counter is alive on that thread. A counter notes the tally when constructed and
 * reports the difference, so the tally is never reset and windows can nest.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// A depth, not a flag, so that the end of an inner window leaves the outer one counting. Being per
// thread, it needs a counter to be destroyed on the thread that made it.
thread_local int windows = 0;
thread_local long allocations = 0;

void* Allocate(std::size_t size) {
    if (windows > 0) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (windows > 0) ++allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

// If an outer counter starts at 10 and an inner one at 13, a tally of 15 reads as 5 and 2.
AllocationCounter::AllocationCounter() : start_(allocations) { ++windows; }
AllocationCounter::~AllocationCounter() { --windows; }
long AllocationCounter::Count() const { return allocations - start_; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// This form reports failure by returning null instead of throwing, so it cannot go through
// Allocate; a failed attempt is counted too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (windows > 0) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (windows > 0) ++allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
