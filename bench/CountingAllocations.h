#pragma once
// Counts heap allocations in a benchmark executable, for an allocs counter. It replaces the global
// allocation functions, which an executable may do only once: include it from the executable's one
// source file.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> g_allocations{0};
// Allocations so far; a benchmark reports the difference over its iterations.
inline long HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench

// The counting replacement pairs malloc with free on purpose; GCC cannot see that the pair is
// replaced as a whole.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
