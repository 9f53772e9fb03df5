/*
 * Compares and copies names with one trailing '~' left out.
 */
#include "model/entry_names.h"

#include <cstring>

#include "model/text_helpers.h"

namespace {
size_t LengthWithoutTilde(const char* name)
{
    const size_t length = std::strlen(name);
    return length > 0 && name[length - 1] == '~' ? length - 1 : length;
}
}  // namespace

int CompareNames(const char* a, const char* b)
{
    const size_t la = LengthWithoutTilde(a), lb = LengthWithoutTilde(b);
    // Taking the longer length keeps a prefix unequal: "AB~" and "ABC" give 2 and 3, and '~' then
    // differs from 'C'.
    return std::strncmp(a, b, la > lb ? la : lb);
}

void CopyNameNoTilde(char* out, size_t size, const char* name)
{
    const size_t length = CopyString(out, size, name ? name : "");
    if (length > 0 && out[length - 1] == '~') out[length - 1] = '\0';
}
