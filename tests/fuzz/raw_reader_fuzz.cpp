// A raw result file comes from another program and may be cut off or
// damaged: whatever its bytes, the reader stays inside its buffers, never
// allocates from a count the file cannot hold, and frees all it made.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "analog/analog_state.h"
#include "analog/raw_reader.h"
#include "analog/raw_text.h"
#include "model/ui_seam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/fq_raw_fuzz_" + std::to_string(getpid()) + ".raw";
    static bool seamReady = false;
    if (!seamReady) {
        InstallHeadlessSeam();
        seamReady = true;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    RawLog = std::tmpfile();
    ResultPlot* plots = ReadRawFile(nullptr, path.c_str(), 0);
    for (ResultPlot* p = plots; p; p = p->next) {
        for (ResultVector* v = p->vectors; v; v = v->next) {
            // Every consumer goes by length: touch each held value.
            volatile double sum = 0;
            for (int i = 0; i < v->length; ++i) sum = sum + (v->realData ? v->realData[i] : v->complexData[i].real);
        }
        if (p->vectors && p->vectors->length > 1 && p->vectors->length < 4096) LinearizePlot(p, p->vectors->length, 17);
    }
    FreePlotList(plots);
    if (RawLog) std::fclose(RawLog);
    RawLog = nullptr;

    const std::string text(reinterpret_cast<const char*>(data), size);
    WordList* words = LexLine(text.c_str());
    FreeOptionList(ParseSetForm(words));
    FreeWordList(words);
    return 0;
}
