#include "model/string_table.h"

#include "model/text_helpers.h"

int LoadStringText(int id, char* out, size_t size)
{
    if (size == 0) return 0;
    out[0] = '\0';
    for (size_t i = 0; i < kStringTableSize; ++i) {
        if (kStringTable[i].id != id) continue;
        if (kStringTable[i].text[0] == '\0') return 0;
        return static_cast<int>(CopyString(out, size, kStringTable[i].text));
    }
    return 0;
}
