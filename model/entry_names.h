// Library entry names: a trailing '~' means the name is never drawn and is
// ignored when names are compared or copied.
#pragma once
#include <cstddef>

// 0 when the names are equal once one trailing '~' is ignored on either
// side: a case-sensitive comparison over the longer of the two shortened
// lengths; otherwise nonzero.
int CompareNames(const char* a, const char* b);
// The entry's name without a trailing '~'.
void CopyNameNoTilde(char* out, size_t size, const char* name);
