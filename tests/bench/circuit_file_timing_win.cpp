// The circuit file's load and save in the Windows build, under Wine, where
// the heap and the file calls are Windows' own: a circuit of 100,000
// devices and 200,000 wires saved, opened (numbering included) and
// numbered again, beside one fread of the file's bytes and their text-mode
// translation; the fastest of a few runs of each is printed. It measures,
// it never judges; run by hand: circuit_file_timing.exe [devices].
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/circuit_reader.h"
#include "model/circuit_text_stream.h"
#include "model/circuit_writer.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"
#include "tests/support/generated_circuits.h"

namespace {

constexpr int kRuns = 3;

double Now()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <typename Step>
double FastestMs(Step step)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const double start = Now();
        step();
        best = std::min(best, Now() - start);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const int devices = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "fq_circuit_file_timing.CKT";
    InstallHeadlessSeam();
    InitCircuitLists();
    BuildGridCircuit(devices, devices * 2);
    CopyString(CircuitFileRecord.path, path.c_str());
    if (const char* error = SaveCircuit(nullptr)) {
        std::fprintf(stderr, "save failed: %s\n", error);
        return 1;
    }
    const double save = FastestMs([] { SaveCircuit(nullptr); });
    const double open = FastestMs([] { ReadCircuit(nullptr, kReadReplace); });
    const double number = FastestMs([] { UpdateNodeNumbers(); });
    const double text = FastestMs([&] {
        TextSource source;
        LoadTextFile(path.c_str(), &source);
    });
    std::string bytes;
    const double fread = FastestMs([&] {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return;
        std::fseek(file, 0, SEEK_END);
        bytes.resize(static_cast<size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    });
    const double translate = FastestMs([&] {
        std::string copy = bytes;
        TranslateTextMode(&copy);
    });
    std::printf("%d devices, %d wires, %zu bytes: open %.1f ms (numbering %.1f ms), save %.1f ms; "
                "LoadTextFile %.1f ms, fread %.2f ms, a copy and its translation %.1f ms; "
                "open %.0fx fread, save %.0fx fread\n",
                devices, devices * 2, bytes.size(), open, number, save, text, fread, translate, open / fread,
                save / fread);
    DeleteFileA(path.c_str());
    return 0;
}
