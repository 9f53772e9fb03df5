/*
 * Reads the text from the running program's own module, turning away ids outside 0 to 0xFFFF
 * before the call.
 */
#include "model/string_table.h"

#include <windows.h>

int LoadStringText(int id, char* out, size_t size)
{
    if (size == 0) return 0;
    out[0] = '\0';
    if (id < 0 || id > 0xFFFF) return 0;
    const int length = LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(id), out, static_cast<int>(size));
    if (length <= 0) {
        out[0] = '\0';
        return 0;
    }
    return length;
}
