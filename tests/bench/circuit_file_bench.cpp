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
#include "tests/support/circuit_builder.h"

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
    for (int i = 0; i < kWires; ++i)
        last = AddWireAfter(last, devices[i % kDevices], 1, devices[(i * 7 + 1) % kDevices], 2,
                            {{i, i}, {i + 1, i - 1}, {i + 2, i - 2}});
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
