/*
 * Builds the circuit window's caption by appending its parts in order to an emptied buffer.
 */
#include "editor/window_title.h"

#include <cstdio>

#include "model/text_helpers.h"

size_t FormatWindowTitle(char* out, size_t size, const char* shortPath, bool macroOpen, int modifiedCount,
                         int zoomPercent)
{
    if (size == 0) return 0;
    // Capping the size at 129 leaves room for 128 characters and the terminator, however large the
    // buffer is.
    if (size > kWindowTitleMax + 1) size = kWindowTitleMax + 1;
    out[0] = '\0';
    if (macroOpen) AppendString(out, size, "Macro Circuit: ");
    AppendString(out, size, shortPath ? shortPath : "");
    if (modifiedCount != 0) AppendString(out, size, "*");
    char zoom[24];
    std::snprintf(zoom, sizeof zoom, " %d%%(1)", zoomPercent);
    return AppendString(out, size, zoom);
}
