// A waveform file may be old, cut off or not a waveform at all: whatever
// its bytes, the reader stays inside its buffers, never allocates from a
// count the file cannot hold, and frees all it made.
#include <cstddef>
#include <cstdint>

#include "analog/result_records.h"
#include "analog/waveform_files.h"
#include "model/file_layer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char kPath[] = "mem:fuzz.wtr";
    if (PutMemoryFile(kPath, data, size) != kFileOk) return 0;
    for (int kind : {kWaveReal, kWaveComplex, kWaveReal | kWaveComplex}) {
        int error = 0;
        ResultVector* v = ReadWaveformFile(kPath, nullptr, kind, 0, &error);
        if (!v) continue;
        // Every consumer goes by length: touch each held value.
        volatile double sum = 0;
        for (int i = 0; i < v->length; ++i) sum = sum + (v->realData ? v->realData[i] : v->complexData[i].imag);
        FreeVector(v);
    }
    return 0;
}
