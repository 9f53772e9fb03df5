// A circuit file comes from disk and is never trusted: whatever its bytes,
// loading it (or reading its body alone) stays inside its buffers, frees
// what it made, leaves the read depth at 0 and ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analog/analog_state.h"
#include "model/body_reader.h"
#include "model/circuit_reader.h"
#include "model/circuit_text_stream.h"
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
    for (PlotWindow& w : SavedPlotWindows) {
        while (SavedTrace* t = w.Traces) {
            w.Traces = t->Next;
            std::free(t);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (Setup(), true);
    (void)ready;
    if (size == 0) return 0;
    if (data[0] & 1) {
        // The body alone, as a nested or merged read sees it.
        TextSource source;
        source.text = TextModeText(reinterpret_cast<const char*>(data + 1), size - 1);
        ReadFileVersion = 5.0f;
        ReadCircuitBody(nullptr, &source, 3, 4, OLHead, WLHead, TLHead);
        EmptyLists();
    } else {
        static const std::string path = "/tmp/fq_fuzz_" + std::to_string(getpid()) + "_circuit.ckt";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return 0;
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
        CopyString(CircuitFileRecord.path, path.c_str());
        ReadCircuit(nullptr, kReadReplace);
    }
    if (ReadDepth != 0) std::abort();
    FreeSettings();
    return 0;
}
