// The model section's cost on a large library: 200 models used from one
// 20 MB model file. Built, not run by the tests; prints the time of one
// section and of reading the file alone.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "analog/model_files.h"
#include "analog/model_section.h"
#include "analog/netlist_state.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/text_helpers.h"
#include "tests/support/scratch_dir.h"

// Fills a temporary library with generated transistor entries, marks 200 of them as used and times
// WriteModelSection while it writes their definitions to a netlist file. A LibraryCache created
// afterwards loads the same library under a second timer, which separates plain reading and
// indexing from the whole cost. The exit code is 0 only if the section set no problem bit.
int main()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "model_section_bench";
    std::filesystem::create_directories(folder);
    const std::string dir = folder.string();
    std::string library;
    int entries = 0;
    // Whole entries are added, so the text ends slightly above 20 * 1048576 = 20971520 bytes.
    while (library.size() < 20u << 20) {
        library += "*bench transistor " + std::to_string(entries) + "\r\n.MODEL QB" + std::to_string(entries) +
                   " NPN(IS=1f BF=" + std::to_string(100 + entries % 300) + " VAF=100 IKF=0.1 ISE=10f NE=1.5 BR=5" +
                   " RB=10 RC=1 CJE=10p CJC=5p TF=0.3n TR=50n)\r\n+ XTB=1.5 EG=1.11\r\n";
        ++entries;
    }
    WriteBytes(ScratchPath(dir, "NPN.MOD"), library);
    CopyString(ModelFilePath, ScratchPath(dir, "*.MOD").c_str());
    NetlistState state;
    // The step of 7919, taken modulo the entry count, scatters the uses over the file: i = 1 asks
    // for QB7919, i = 2 for QB15838.
    for (int i = 0; i < 200; ++i) {
        const std::string entry = "QBENCH|QB" + std::to_string((i * 7919) % entries) + ",";
        AppendString(state.usedModels, entry.c_str());
    }
    const std::string out = ScratchPath(dir, "bench.NET");
    FileCreate(out.c_str());
    FileOpen(out.c_str(), &state.file, kFileModeWrite);
    const auto start = std::chrono::steady_clock::now();
    WriteModelSection(state);
    const auto end = std::chrono::steady_clock::now();
    // The netlist must be closed before remove_all, since Windows does not normally delete an open
    // file.
    FileClose(state.file);
    LibraryCache cache;
    const auto readStart = std::chrono::steady_clock::now();
    cache.Load(ScratchPath(dir, "NPN.MOD"));
    const auto readEnd = std::chrono::steady_clock::now();
    std::printf("%d entries in %.1f MB; 200 models copied in %.1f ms (problems 0x%x); reading and indexing the file "
                "alone %.1f ms\n",
                entries, library.size() / 1048576.0,
                std::chrono::duration<double, std::milli>(end - start).count(), state.problemMask,
                std::chrono::duration<double, std::milli>(readEnd - readStart).count());
    std::filesystem::remove_all(folder);
    return state.problemMask == 0 ? 0 : 1;
}
