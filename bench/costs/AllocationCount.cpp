#include "AllocationCount.h"

#include <cstddef>
#include <cstdlib>

#include <execinfo.h>
#include <unistd.h>

// glibc's own entry points, which the replacements below forward to.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

thread_local bool counting = false;
uint64_t count = 0;  // written by the counting thread only
// DUVUZEV_ALLOC_TRACE=1: every counted allocation also prints its call stack to stderr (frames as
// module+offset; `addr2line -f -C -e <program> <offset>` names them), to find where a frame allocates.
bool tracing = false;
thread_local bool inTrace = false;

void trace() {
    inTrace = true;
    void* frames[16];
    const int n = backtrace(frames, 16);
    backtrace_symbols_fd(frames + 2, n - 2, STDERR_FILENO);
    (void)!write(STDERR_FILENO, "--\n", 3);
    inTrace = false;
}

inline void note() {
    if (!counting) return;
    ++count;
    if (tracing && !inTrace) trace();
}

}  // namespace

namespace duvuzev::bench {

void startCounting() {
    if (const char* v = std::getenv("DUVUZEV_ALLOC_TRACE"); v && *v && *v != '0') {
        void* warm[1];
        backtrace(warm, 1);  // its first call loads the unwinder, which allocates
        tracing = true;
    }
    counting = true;
}
void stopCounting() { counting = false; }
uint64_t allocationCount() { return count; }

}  // namespace duvuzev::bench

extern "C" {

void* malloc(size_t size) {
    note();
    return __libc_malloc(size);
}

void* calloc(size_t n, size_t size) {
    note();
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t size) {
    note();
    return __libc_realloc(p, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    note();
    return __libc_memalign(alignment, size);
}

void* memalign(size_t alignment, size_t size) {
    note();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    note();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}

}  // extern "C"
