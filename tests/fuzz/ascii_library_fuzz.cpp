// An ASCII library comes from anywhere and is never trusted: whatever its
// bytes, converting it stays inside its buffers, frees what it made, closes
// its files, leaves no temporary library behind and ends. A library it did
// convert reads back as a user library.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/ascii_library.h"
#include "model/circuit_text_stream.h"
#include "model/file_layer.h"
#include "model/library_files.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/ui_seam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = [] {
        InstallHeadlessSeam();
        return InitCircuitLists();
    }();
    if (!ready) return 0;
    static int frame;
    MainWindowUi = &frame;

    // Both libraries lie in memory, so no input touches the disk.
    const std::string ascii = "mem:input.asc";
    const std::string binary = "mem:output.lib";
    ClearMemoryFiles();
    if (PutMemoryFile(ascii.c_str(), data, size) != kFileOk) return 0;
    const int failure = ImportUserLibAscii(nullptr, ascii.c_str(), binary.c_str());
    for (int slot = 0; slot < kRefNumCount; ++slot)
        if (RefNumTable[slot]) std::abort();
    if (FileReadable((binary + ".$$$").c_str())) std::abort();
    if (failure && FileReadable(binary.c_str())) std::abort();
    if (!failure) {
        // What the import wrote must be a library the program can load.
        FileRecord device{};
        FileRecord user{};
        std::snprintf(user.path, sizeof user.path, "%s", binary.c_str());
        if (ReadLibraries(0, &device, &user, ObjLibHead)) std::abort();
        FreeLibEntryList(ObjLibHead);
    }

    // The entry reader alone, in the current and the older forms.
    static const int kVersions[] = {8, 10, 11};
    TextSource source;
    source.text.assign(reinterpret_cast<const char*>(data), size);
    UserLibVersion = kVersions[size % 3];
    ObjLib entry{};
    ReadLibRecordText(&source, &entry);
    ClearLibEntry(&entry);
    return 0;
}
