#pragma once
// Heap allocations made by the calling thread between Begin and End. The benchmark binary
// replaces the global allocation operators (AllocationCount.cpp) to count them; nothing is
// counted outside such a window, nor on other threads.
namespace bench_alloc {

void Begin();
long End();  // the allocations since Begin

}  // namespace bench_alloc
