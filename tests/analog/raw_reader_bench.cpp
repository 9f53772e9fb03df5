// Reading a 100 MB binary raw file against reading the same bytes with
// fread: the reader must stay within a small factor of the disk copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analog/analog_state.h"
#include "analog/raw_reader.h"
#include "model/ui_seam.h"

namespace {

constexpr int kVectors = 5;
// 2621440 points of 5 doubles at 8 bytes each come to 104857600 bytes, to which the header adds a
// little.
constexpr int kPoints = 2621440;  // 5 doubles a point: 100 MB of values

// The static initialiser writes the file on the first call only, and all three benchmarks then
// share it. They call this ahead of their timed loops, so writing is never measured.
const std::string& BenchFile()
{
    static const std::string path = [] {
        const std::string p = "raw_reader_bench.raw";
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fprintf(f,
                     "Title: bench\nDate: today\nPlotname: Transient Analysis\nFlags: real\n"
                     "No. Variables: %d\nNo. Points: %d\nVariables:\n\t0\ttime\ttime\n",
                     kVectors, kPoints);
        for (int v = 1; v < kVectors; ++v) std::fprintf(f, "\t%d\t%d\tvoltage\n", v, v);
        std::fputs("Binary:\n", f);
        std::vector<double> row(kVectors);
        for (int p = 0; p < kPoints; ++p) {
            row[0] = p * 1e-9;
            // Values repeat every 1000 points: for v = 2 and p = 1500 the value is 2 + 0.5 = 2.5.
            for (int v = 1; v < kVectors; ++v) row[v] = v + 1e-3 * (p % 1000);
            std::fwrite(row.data(), sizeof(double), kVectors, f);
        }
        std::fclose(f);
        return p;
    }();
    return path;
}

// Takes the size from the file itself, so the header bytes are counted in the throughput too.
long FileBytes(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    const long n = std::ftell(f);
    std::fclose(f);
    return n;
}

void BM_ReadRawFile(benchmark::State& state)
{
    InstallHeadlessSeam();
    const std::string& path = BenchFile();
    for (auto _ : state) {
        ResultPlot* plots = ReadRawFile(nullptr, path.c_str(), 0);
        if (!plots) state.SkipWithError("the reader refused the file");
        benchmark::DoNotOptimize(plots);
        // Freed inside the loop, so the time covers releasing the vectors and only one copy of the
        // data exists at once.
        FreePlotList(plots);
    }
    state.SetBytesProcessed(state.iterations() * FileBytes(path));
}

// The cheapest baseline: one 64 KB buffer is reused for the whole file, so hardly any new memory
// is touched.
void BM_FreadSameBytes(benchmark::State& state)
{
    const std::string& path = BenchFile();
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        size_t total = 0, n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) total += n;
        std::fclose(f);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * FileBytes(path));
}

// The same bytes into one fresh buffer of the file's size: the reader's
// arrays are fresh memory too, and the first touch of a page costs.
void BM_FreadIntoNewBuffer(benchmark::State& state)
{
    const std::string& path = BenchFile();
    const long bytes = FileBytes(path);
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        // Allocated and freed in each pass on purpose; moving it out of the loop would hide the
        // page cost this baseline is meant to include.
        char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(bytes)));
        const size_t n = std::fread(buffer, 1, static_cast<size_t>(bytes), f);
        std::fclose(f);
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(n);
        std::free(buffer);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

BENCHMARK(BM_ReadRawFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadIntoNewBuffer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
