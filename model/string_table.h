// The program's texts by string id. The Windows program reads them from its
// string-table resource; the native build compiles the same resource source
// into a table, so both show the same texts.
#pragma once
#include <cstddef>

// Copies the text of the id (cut to size-1 characters, terminated) and
// returns its length, or returns 0 and leaves an empty text when the id has
// no text.
int LoadStringText(int id, char* out, size_t size);

// The native build's table, generated from the resource source.
struct StringTableEntry {
    int id;
    const char* text;
};
extern const StringTableEntry kStringTable[];
extern const size_t kStringTableSize;
