// Finding a device's library entry by the name its file gives. While a
// circuit's body is read, every device asks; with a few hundred entries the
// walk of the list costs more than the rest of the device's read, so a read
// holds the entries sorted by name until it ends. The answer is the walk's:
// the first entry in list order whose name matches exactly (case counts),
// and for a probe the first probe entry whatever its name.
#pragma once

struct ObjLib;

// The entry for a device of this name, or for any probe; null when none.
ObjLib* LookUpLibEntry(const char* name, bool probe);

// Holds the sorted entries while it lives (nested holds share one). The
// library list must not gain or lose an entry meanwhile: a body read never
// changes it.
class LibEntryIndexHold {
public:
    LibEntryIndexHold();
    ~LibEntryIndexHold();
    LibEntryIndexHold(const LibEntryIndexHold&) = delete;
    LibEntryIndexHold& operator=(const LibEntryIndexHold&) = delete;
};
