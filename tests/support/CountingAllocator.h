#pragma once
// Counts the heap allocations of the test program that includes this header, so a frame can be
// shown to allocate none. It replaces the global operator new and delete: include it in one
// file of a program only.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace engine::testing {

inline std::atomic<bool> g_countingAllocations{false};
inline std::atomic<size_t> g_allocationCount{0};

// One allocation seen (counted only between the start and the end of a count).
inline void noteAllocation() {
    if (g_countingAllocations.load(std::memory_order_relaxed)) g_allocationCount.fetch_add(1, std::memory_order_relaxed);
}

// The allocations `run` makes.
template <class Run>
size_t allocationsDuring(Run&& run) {
    g_allocationCount = 0;
    g_countingAllocations = true;
    run();
    g_countingAllocations = false;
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
// The no-throw forms too (the standard library's temporary buffers use them): else their
// blocks would come from the default heap and go back through the free below.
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
