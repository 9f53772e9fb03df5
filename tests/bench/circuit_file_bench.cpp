// Writing and reading a large generated circuit: 10,000 devices and 20,000
// wires, against the plain cost of reading the file's bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/circuit_reader.h"
#include "model/circuit_text_stream.h"
#include "model/circuit_writer.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "tests/support/test_entries.h"

namespace {

constexpr int kDevices = 10000;
constexpr int kWires = 20000;
const char* const kPath = "/tmp/fq_circuit_file_bench.CKT";

ObjLib* AddEntry(int kind, const char* name) { return AddTestLibEntry(kind, name); }

void BuildCircuit() {
    static bool built = false;
    if (built) return;
    built = true;
    InstallHeadlessSeam();
    InitCircuitLists();
    ObjLib* res = AddEntry(20, "Resistor");
    std::vector<ObjList*> devices;
    for (int i = 0; i < kDevices; ++i) {
        ObjList* d = NewObject(res, (i % 100) * 40, (i / 100) * 40, 0);
        SetDeviceStrings(d, "10K", "R1", "", "", "", "", "", "");
        devices.push_back(d);
    }
    WireList* last = WLHead;
    for (int i = 0; i < kWires; ++i) {
        WireList* w = static_cast<WireList*>(std::calloc(1, sizeof(WireList)));
        w->Dev1 = devices[i % kDevices];
        w->Dev2 = devices[(i * 7 + 1) % kDevices];
        w->Pin1 = 1, w->Pin2 = 2;
        XYPair** tail = &w->Points;
        for (int p = 0; p < 3; ++p) {
            XYPair* xy = static_cast<XYPair*>(std::calloc(1, sizeof(XYPair)));
            xy->X = i + p, xy->Y = i - p;
            *tail = xy;
            tail = &xy->Next;
        }
        w->Next = WLHead;
        last->Next = w;
        last = w;
    }
    CopyString(CircuitFileRecord.path, kPath);
}

void BM_SaveCircuit(benchmark::State& state) {
    BuildCircuit();
    for (auto _ : state) {
        const char* error = SaveCircuit(nullptr);
        if (error) state.SkipWithError(error);
    }
}

void BM_ReadCircuit(benchmark::State& state) {
    BuildCircuit();
    SaveCircuit(nullptr);
    for (auto _ : state) ReadCircuit(nullptr, kReadReplace);
}

// The floor: the file's bytes read and translated as text, nothing parsed.
void BM_ReadFileBytes(benchmark::State& state) {
    BuildCircuit();
    SaveCircuit(nullptr);
    for (auto _ : state) {
        TextSource source;
        LoadTextFile(kPath, &source);
        benchmark::DoNotOptimize(source.text.data());
    }
}

}  // namespace

BENCHMARK(BM_SaveCircuit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCircuit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);
