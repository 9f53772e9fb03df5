/*
 * Walks the generated table from its start, so the first row with the id wins and a text that is
 * too long is cut, never overrun.
 */
#include "model/string_table.h"

#include <cstring>

int LoadStringText(int id, char* out, size_t size)
{
    if (size == 0) return 0;
    out[0] = '\0';
    for (size_t i = 0; i < kStringTableSize; ++i) {
        if (kStringTable[i].id != id) continue;
        // Cut to size - 1 characters, as the resource loader does.
        const size_t length = strnlen(kStringTable[i].text, size - 1);
        std::memcpy(out, kStringTable[i].text, length);
        out[length] = '\0';
        return static_cast<int>(length);
    }
    return 0;
}
