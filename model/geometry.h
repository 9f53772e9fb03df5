// Plain geometry of circuit records: the same layout as a Win32 RECT, but
// usable by code that never sees a window.
#pragma once
#include <cstdint>

struct Rect32 {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
