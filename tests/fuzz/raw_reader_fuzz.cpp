// A raw result file comes from another program and may be cut off or
// damaged: whatever its bytes, the reader stays inside its buffers, never
// allocates from a count the file cannot hold, and frees all it made.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "analog/analog_state.h"
#include "analog/raw_reader.h"
#include "analog/raw_text.h"
#include "model/file_layer.h"
#include "model/ui_seam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file is read from memory and the messages go nowhere, so no input
    // touches the disk.
    static const char kPath[] = "mem:fuzz.raw";
    static bool seamReady = false;
    if (!seamReady) {
        InstallHeadlessSeam();
        seamReady = true;
    }
    if (PutMemoryFile(kPath, data, size) != kFileOk) return 0;
    ResultPlot* plots = ReadRawFile(nullptr, kPath, 0);
    for (ResultPlot* p = plots; p; p = p->next) {
        for (ResultVector* v = p->vectors; v; v = v->next) {
            // Every consumer goes by length: touch each held value.
            volatile double sum = 0;
            for (int i = 0; i < v->length; ++i) sum = sum + (v->realData ? v->realData[i] : v->complexData[i].real);
        }
        if (p->vectors && p->vectors->length > 1 && p->vectors->length < 4096) LinearizePlot(p, p->vectors->length, 17);
    }
    FreePlotList(plots);

    const std::string text(reinterpret_cast<const char*>(data), size);
    WordList* words = LexLine(text.c_str());
    FreeOptionList(ParseSetForm(words));
    FreeWordList(words);
    return 0;
}
