#include "platform/core/BlockHeap.h"

#include <cassert>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define DUVUZEV_HEAP_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define DUVUZEV_HEAP_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define DUVUZEV_HEAP_POISON(p, n) ((void)(p), (void)(n))
#define DUVUZEV_HEAP_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

// Each block starts with this header; what the caller gets is the memory right after it.
struct Header {
    uint32_t sizeClass;  // kLarge for a block of its own
    uint32_t magic;
    union {
        Header* next;  // a free small block: the next free one of its size
        void* base;    // a large block: what the standard heap gave
    };
};
static_assert(sizeof(Header) == 16);
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16, "slabs are carved in 16-byte steps from new's memory");

constexpr size_t kStep = 16;
constexpr size_t kClasses = 64;  // blocks of 16, 32, ... 1024 bytes, header included
constexpr size_t kSlabBytes = 64 * 1024;
constexpr uint32_t kLarge = 0xffffffffu;
constexpr uint32_t kMagic = 0x68656170u;

struct State {
    std::mutex lock;
    Header* free[kClasses] = {};
    char* bump = nullptr;  // the rest of the newest slab
    char* end = nullptr;
    std::vector<void*> slabs;
    size_t liveSmall = 0;
    size_t liveLarge = 0;
};

// At exit: the slabs go back when nothing is held; else they are let go of, so that what still
// holds one (a leaked object) is what the leak checker reports.
struct Reaper {
    State& s;
    ~Reaper() {
        std::lock_guard<std::mutex> guard(s.lock);
        for (Header*& head : s.free) head = nullptr;
        s.bump = s.end = nullptr;
        if (s.liveSmall == 0) {
            for (void* slab : s.slabs) {
                DUVUZEV_HEAP_UNPOISON(slab, kSlabBytes);
                ::operator delete(slab);
            }
        }
        std::vector<void*>().swap(s.slabs);
    }
};

// Never destroyed: a block may be freed after the statics have gone (see Reaper).
State& state() {
    static State* s = new State;
    static Reaper reaper{*s};
    return *s;
}

size_t blockBytes(uint32_t sizeClass) { return (size_t(sizeClass) + 1) * kStep; }

Header* carve(State& s, uint32_t sizeClass) {
    const size_t bytes = blockBytes(sizeClass);
    if (size_t(s.end - s.bump) < bytes) {
        char* slab = static_cast<char*>(::operator new(kSlabBytes));
        DUVUZEV_HEAP_POISON(slab, kSlabBytes);
        s.slabs.push_back(slab);
        s.bump = slab;
        s.end = slab + kSlabBytes;
    }
    Header* h = reinterpret_cast<Header*>(s.bump);
    s.bump += bytes;
    return h;
}

void* allocateLarge(size_t size, size_t alignment) {
    char* base = static_cast<char*>(::operator new(size + sizeof(Header) + alignment));
    const uintptr_t first = reinterpret_cast<uintptr_t>(base) + sizeof(Header);
    char* user = base + ((first + alignment - 1) / alignment * alignment - reinterpret_cast<uintptr_t>(base));
    Header* h = reinterpret_cast<Header*>(user) - 1;
    h->sizeClass = kLarge;
    h->magic = kMagic;
    h->base = base;
    return user;
}

}  // namespace

void* BlockHeap::allocate(size_t size, int alignment) {
    const size_t align = alignment > 16 ? size_t(alignment) : 16;
    State& s = state();
    if (align > 16 || size > kClasses * kStep - sizeof(Header)) {
        void* user = allocateLarge(size, align);
        std::lock_guard<std::mutex> guard(s.lock);
        ++s.liveLarge;
        return user;
    }
    const auto sizeClass = static_cast<uint32_t>((size + sizeof(Header) + kStep - 1) / kStep - 1);
    std::lock_guard<std::mutex> guard(s.lock);
    Header* h = s.free[sizeClass];
    if (h) {
        DUVUZEV_HEAP_UNPOISON(h, sizeof(Header));
        s.free[sizeClass] = h->next;
    } else {
        h = carve(s, sizeClass);
    }
    DUVUZEV_HEAP_UNPOISON(h, blockBytes(sizeClass));
    h->sizeClass = sizeClass;
    h->magic = kMagic;
    h->next = nullptr;
    DUVUZEV_HEAP_POISON(h, sizeof(Header));  // the user never touches it: an underrun is caught
    ++s.liveSmall;
    return h + 1;
}

void BlockHeap::release(void* block) {
    if (!block) return;
    Header* h = static_cast<Header*>(block) - 1;
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    DUVUZEV_HEAP_UNPOISON(h, sizeof(Header));
    assert(h->magic == kMagic && "a block this heap did not hand out");
    if (h->sizeClass == kLarge) {
        --s.liveLarge;
        ::operator delete(h->base);
        return;
    }
    h->next = s.free[h->sizeClass];
    s.free[h->sizeClass] = h;
    --s.liveSmall;
    DUVUZEV_HEAP_POISON(h, blockBytes(h->sizeClass));
}

size_t BlockHeap::liveBlocks() {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.liveSmall + s.liveLarge;
}

}  // namespace engine
