#pragma once
// Counts the heap allocations of the test program that includes this header, so a frame can be
// shown to allocate none. It replaces the global operator new and delete: include it in one
// file of a program only. Only the thread that counts is counted (the game's main thread), as
// the costs benchmark does: a worker (HTTP) or a test's own server thread is not.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace engine::testing {

inline thread_local bool t_countingAllocations = false;
inline std::atomic<size_t> g_allocationCount{0};

// One allocation seen (counted only between the start and the end of a count, on its thread).
inline void noteAllocation() {
    if (t_countingAllocations) g_allocationCount.fetch_add(1, std::memory_order_relaxed);
}

// The allocations `run` makes.
template <class Run>
size_t allocationsDuring(Run&& run) {
    g_allocationCount = 0;
    t_countingAllocations = true;
    run();
    t_countingAllocations = false;
    return g_allocationCount.load();
}

inline void* countedAllocation(std::size_t size) {
    noteAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace engine::testing

void* operator new(std::size_t size) { return engine::testing::countedAllocation(size); }
void* operator new[](std::size_t size) { return engine::testing::countedAllocation(size); }
// The no-throw forms too (the standard library's temporary buffers): their memory comes back
// through the plain delete below, so it must come from the same heap.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    engine::testing::noteAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    engine::testing::noteAllocation();
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
