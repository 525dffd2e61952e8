/*
 * Replaces the global new and delete operators so that allocations pass through Allocate or
 * AllocateAligned, which add to a per-thread tally while that thread's counting flag is set. Begin
 * clears the tally and sets the flag; End clears the flag and returns the tally. Windows do not
 * nest: a second Begin restarts the count, and the first End stops it.
 */
#include "AllocationCount.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
thread_local bool counting = false;
thread_local long allocations = 0;

// LANDBRUSH_ALLOC_TRACE=N writes the call stacks of the first N counted allocations to
// standard error (addresses to resolve with addr2line), to find where a frame allocates.
long TraceBudget() {
    // The variable is read once, at the first counted allocation; unset or not a number, it gives
    // 0 and nothing is traced.
    static const long budget = [] {
        const char* value = std::getenv("LANDBRUSH_ALLOC_TRACE");
        return value ? std::atol(value) : 0L;
    }();
    return budget;
}
long traced = 0;

void Counted(std::size_t size) {
    ++allocations;
    if (traced >= TraceBudget()) return;
    ++traced;
    // With the flag still set, an allocation made while tracing would enter Counted again and add
    // to the tally being measured.
    counting = false;  // backtrace may allocate on its first call
    void* frames[32];
    const int depth = backtrace(frames, 32);
    char header[64];
    const int n = std::snprintf(header, sizeof header, "allocation of %zu bytes:\n", size);
    (void)!write(2, header, std::size_t(n));
    // Writes straight to the descriptor, unlike backtrace_symbols, which allocates its result.
    backtrace_symbols_fd(frames, depth, 2);
    counting = true;
}

void* Allocate(std::size_t size) {
    if (counting) Counted(size);
    // malloc(0) may return null, which would be taken for exhausted memory, so a zero size asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (counting) Counted(size);
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 become 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace bench_alloc {

void Begin() {
    allocations = 0;
    counting = true;
}

long End() {
    counting = false;
    return allocations;
}

}  // namespace bench_alloc

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
