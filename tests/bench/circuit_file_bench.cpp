// Writing and reading a large generated circuit: 10,000 devices and 20,000
// wires, against the cost of reading the file's bytes with fread and with
// the program's own read-and-translate step. The load reports the heap
// allocations it makes, and is timed again with the shipped device library
// ahead of the circuit's own entries, as a user's program holds it. A
// circuit ten times larger is opened (numbering included) and saved again,
// with the open and the save reported apart. The save is timed once more
// to a file in memory, for the writing's own cost without the disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/circuit_reader.h"
#include "model/circuit_text_stream.h"
#include "model/circuit_writer.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "tests/bench/allocation_count.h"
#include "tests/support/generated_circuits.h"
#include "tests/support/shipped_library_read.h"

namespace {

constexpr int kDevices = 10000;
constexpr int kWires = 20000;
constexpr int kLargeDevices = 100000;
// One file per process, so benchmarks run side by side do not share it.
const std::string kPath = "/tmp/fq_circuit_file_bench_" + std::to_string(getpid()) + ".CKT";

// The circuit of this process, built once for each library it stands on
// and size it has.
enum class Library { kOwnEntries, kShippedFirst, kNone };
Library BuiltOn = Library::kNone;
int BuiltDevices = 0;

void ReadShippedLibrary() {
    if (const char* failure = ReadShippedLibraries(FQ_BENCH_DIST_DIR)) {
        std::fprintf(stderr, "DEVICE.LIB: %s\n", failure);
        std::exit(1);
    }
}

void BuildCircuit(Library library = Library::kOwnEntries, int devices = kDevices) {
    if (BuiltOn == library && BuiltDevices == devices) return;
    if (BuiltOn == Library::kNone) {
        // The file goes with the process, so runs do not fill /tmp.
        std::atexit([] { std::remove(kPath.c_str()); });
        InstallHeadlessSeam();
    } else {
        FreeCircuitLists();
    }
    BuiltOn = library;
    BuiltDevices = devices;
    InitCircuitLists();
    if (library == Library::kShippedFirst) ReadShippedLibrary();
    BuildGridCircuit(devices, devices / kDevices * kWires);
    CopyString(CircuitFileRecord.path, kPath.c_str());
}

void BM_SaveCircuit(benchmark::State& state) {
    BuildCircuit();
    for (auto _ : state) {
        const char* error = SaveCircuit(nullptr);
        if (error) state.SkipWithError(error);
    }
}

// The save with no disk behind it: the file goes to the program's volume in
// memory. On disk, putting the new file in place of the old can wait on
// the file system writing it out, which varies by tens of milliseconds
// from one save to the next on a shared machine.
void BM_SaveCircuitInMemory(benchmark::State& state) {
    BuildCircuit();
    CopyString(CircuitFileRecord.path, (std::string(kMemoryVolume) + "BENCH.CKT").c_str());
    for (auto _ : state) {
        const char* error = SaveCircuit(nullptr);
        if (error) state.SkipWithError(error);
    }
    ClearMemoryFiles();
    CopyString(CircuitFileRecord.path, kPath.c_str());
}

void TimeReads(benchmark::State& state, Library library) {
    BuildCircuit(library);
    SaveCircuit(nullptr);
    const uint64_t before = AllocationCount();
    for (auto _ : state) ReadCircuit(nullptr, kReadReplace);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
}

void BM_ReadCircuit(benchmark::State& state) { TimeReads(state, Library::kOwnEntries); }

// Each device's entry is found behind the few hundred of the shipped library.
void BM_ReadCircuitShippedLibrary(benchmark::State& state) { TimeReads(state, Library::kShippedFirst); }

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A user's big board: 100,000 devices and 200,000 wires opened, numbered
// and saved again; the open and the save are reported apart as well.
void BM_OpenAndSaveLargeCircuit(benchmark::State& state) {
    BuildCircuit(Library::kOwnEntries, kLargeDevices);
    SaveCircuit(nullptr);
    double openMs = 0;
    double saveMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ReadCircuit(nullptr, kReadReplace);
        openMs += MillisecondsSince(start);
        const auto saveStart = std::chrono::steady_clock::now();
        const char* error = SaveCircuit(nullptr);
        saveMs += MillisecondsSince(saveStart);
        if (error) state.SkipWithError(error);
    }
    state.counters["open_ms"] = benchmark::Counter(openMs, benchmark::Counter::kAvgIterations);
    state.counters["save_ms"] = benchmark::Counter(saveMs, benchmark::Counter::kAvgIterations);
}

// The floor: the file's bytes read and translated as text, nothing parsed.
void BM_ReadFileBytes(benchmark::State& state) {
    BuildCircuit();
    SaveCircuit(nullptr);
    for (auto _ : state) {
        TextSource source;
        LoadTextFile(kPath.c_str(), &source);
        benchmark::DoNotOptimize(source.text.data());
    }
}

// The plain cost of the bytes: one fread of the whole file.
void BM_FreadFile(benchmark::State& state) {
    BuildCircuit();
    SaveCircuit(nullptr);
    std::vector<char> bytes;
    for (auto _ : state) {
        FILE* file = std::fopen(kPath.c_str(), "rb");
        if (!file) {
            state.SkipWithError("cannot open the benchmark file");
            break;
        }
        std::fseek(file, 0, SEEK_END);
        bytes.resize(static_cast<size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

}  // namespace

// Short runs of these vary by half between runs on a shared machine; three
// seconds each give figures that can be compared.
constexpr double kMinSeconds = 3.0;
BENCHMARK(BM_SaveCircuit)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_SaveCircuitInMemory)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_ReadCircuit)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_ReadCircuitShippedLibrary)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_FreadFile)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_OpenAndSaveLargeCircuit)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
