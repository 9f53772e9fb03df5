/*
 * Each allocation entry point adds one to a shared atomic counter, then forwards to the C
 * library's allocator; frees leave it alone, so a caller subtracts two readings.
 */
#include "tests/bench/allocation_count.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> Allocations{0};
}  // namespace

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);

void* __wrap_malloc(size_t size)
{
    ++Allocations;
    return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size)
{
    ++Allocations;
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* block, size_t size)
{
    // Counts even a resize that keeps the block in place.
    ++Allocations;
    return __real_realloc(block, size);
}
}

void* operator new(size_t size)
{
    ++Allocations;
    // Plain malloc would be wrapped here and count twice; size 0 asks for 1 byte, since malloc(0)
    // may return null.
    if (void* p = __real_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Counted once, by the call it forwards to.
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

uint64_t AllocationCount() { return Allocations.load(); }
