// A circuit file or user library comes from disk and is never trusted:
// whatever its bytes, loading it (or reading a body alone, in either form,
// or a macro's body from it) stays inside its buffers, frees what it made,
// leaves the read depth at 0 with the user library closed, and ends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/body_reader.h"
#include "model/circuit_reader.h"
#include "model/circuit_settings.h"
#include "model/circuit_text_stream.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"

namespace {

void AddEntry(int kind, const char* name) {
    ObjLib* e = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    e->Kind = kind;
    CopyString(e->Name, name);
    LinkLibEntryLast(ObjLibHead, e);
}

void Setup() {
    InstallHeadlessSeam();
    InitCircuitLists();
    AddEntry(20, "Resistor");
    AddEntry(80, "ROM");
    AddEntry(170, "RAM");
    AddEntry(195, "Generator");
    // Macros of the fuzzed user library; their bodies come from the file.
    for (const char* name : {"AMP", "OUTER", "LOOP", "PING", "PONG"}) {
        AddEntry(94, name);
        ObjLib* last = ObjLibHead;
        while (last->Next != ObjLibHead) last = last->Next;
        last->Source = kSourceUserMacro;
    }
    DeviceLibVersion = 5.0f;
}

template <typename T, typename F>
void Empty(T* head, F freeItem) {
    for (T* item = head->Next; item != head;) {
        T* next = item->Next;
        freeItem(item);
        item = next;
    }
    head->Next = head;
}

void EmptyLists() {
    Empty(OLHead, FreeObject);
    Empty(WLHead, FreeWire);
    Empty(TLHead, FreeTextItem);
}

void FreeSettings() {
    std::free(AnalysisSettings.SpiceOptions);
    AnalysisSettings.SpiceOptions = nullptr;
    for (PlotWindow& w : SavedPlotWindows) {
        FreeSavedTraceChain(w.savedTraces);
        w.savedTraces = nullptr;
    }
}

// Every file of the target lies in memory, so no input touches the disk.
bool WriteFile(const char* path, const uint8_t* data, size_t size) {
    return PutMemoryFile(path, data, size) == kFileOk;
}

// A binary body from the file layer, as a binary circuit file or a user
// library macro holds it.
void ReadBinaryBody(const uint8_t* data, size_t size) {
    static const char kPath[] = "mem:body.bin";
    if (!WriteFile(kPath, data, size)) return;
    int refNum = -1;
    if (FileOpen(kPath, &refNum, kFileModeRead)) return;
    ReadCircuitBody(nullptr, nullptr, &UserLibRecord, 0, refNum, 0, 0, 3, 4, nullptr, OLHead,
                    WLHead, TLHead);
    FileClose(refNum);
}

// The bytes as the user library, asked for the body of macro "AMP" (which
// may hold further macros, itself among them).
void ReadMacroFromLibrary(const uint8_t* data, size_t size) {
    static const char kPath[] = "mem:USER.LIB";
    if (!WriteFile(kPath, data, size)) return;
    CopyString(UserLibRecord.path, kPath);
    ReadCircuitBody(nullptr, nullptr, &UserLibRecord, 0, 0, 10, 20, 0, 0, "AMP", OLHead, WLHead,
                    TLHead);
}

}  // namespace

// The first byte chooses what the rest is: odd, a text body read alone (as
// a nested or merged read sees it); 2, a binary body; 6, a user library; any
// other even value, a whole circuit file (text or binary).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (Setup(), true);
    (void)ready;
    if (size == 0) return 0;
    ReadFileVersion = 5.0f;
    if (data[0] & 1) {
        TextSource source;
        source.text = TextModeText(reinterpret_cast<const char*>(data + 1), size - 1);
        ReadCircuitBody(nullptr, &source, &UserLibRecord, 0, 0, 0, 0, 3, 4, nullptr, OLHead, WLHead,
                        TLHead);
        EmptyLists();
    } else if (data[0] == 2) {
        ReadBinaryBody(data + 1, size - 1);
        EmptyLists();
    } else if (data[0] == 6) {
        ReadMacroFromLibrary(data + 1, size - 1);
        EmptyLists();
    } else {
        static const char kPath[] = "mem:circuit.ckt";
        if (!WriteFile(kPath, data + 1, size - 1)) return 0;
        CopyString(CircuitFileRecord.path, kPath);
        ReadCircuit(nullptr, kReadReplace);
    }
    // Every way out leaves no read in progress and the user library closed.
    if (ReadDepth != 0 || UserLibHeldOpen) std::abort();
    if (UserLibRecord.path[0] && FindOpenFileName(UserLibRecord.path) != kFileOk) std::abort();
    FreeSettings();
    return 0;
}
