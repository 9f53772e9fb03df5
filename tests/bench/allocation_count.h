// Counts the heap allocations a benchmark's code makes: every operator new
// and every malloc, calloc and realloc of the program's own objects (the
// benchmark links with the linker's --wrap of those three).
#pragma once
#include <cstdint>

// Allocations since the program started.
uint64_t AllocationCount();
