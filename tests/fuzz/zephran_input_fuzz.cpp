// What ZEPHRAN reads comes from outside: the netlist, ngspice's raw file
// and log, and its own command line. Whatever the bytes, the readers stay
// inside their buffers and a refused netlist leaves no text for ngspice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zephran/command_line.h"
#include "zephran/diagnostics.h"
#include "zephran/netlist_translate.h"
#include "zephran/ngspice_raw.h"
#include "zephran/side_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::vector<NgPlot> plots;
    std::string error;
    if (ReadNgspiceRaw(bytes, &plots, &error)) {
        std::vector<NgPlot> again;
        if (!ReadNgspiceRaw(WriteProgramRaw(plots, false), &again, &error)) __builtin_trap();
    }

    PathMapper mapper = [](const std::string& w, std::string* u) {
        *u = "/mapped/" + w;
        return true;
    };
    // Every included file holds the same bytes. Each include line of them
    // is read again, to the depth limit, so only the first few reads find
    // a file: an input with several include lines would otherwise cost
    // lines^8 reads.
    int reads = 0;
    FileReader reader = [&bytes, &reads](const std::string&, std::string* contents) {
        if (++reads > 9) return false;
        *contents = bytes;
        return true;
    };
    const TranslatedNetlist t = TranslateNetlist(bytes, "C:\\work", mapper, reader);
    if (t.refused && !t.text.empty()) __builtin_trap();
    MakeSideFile(t.steering, plots);

    FilterNgspiceLog(bytes, size % 3);
    ZephranArgs args;
    ParseZephranCommandLine(std::string(bytes.c_str()).c_str(), &args);
    return 0;
}
