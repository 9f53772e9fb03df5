// What ZEPHRAN reads comes from outside: the netlist and the files it
// includes, ngspice's raw file and log, and its own command line. Whatever
// the bytes, the readers stay inside their buffers, a refused netlist
// leaves no text for ngspice, a deck keeps one origin per line, and a raw
// file ZEPHRAN wrote reads back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/zephran/memory_copy.h"
#include "zephran/command_line.h"
#include "zephran/diagnostics.h"
#include "zephran/netlist_translate.h"
#include "zephran/ngspice_raw.h"
#include "zephran/side_file.h"

namespace {

// In pieces of a few bytes, so every buffer boundary is crossed.
constexpr size_t kPiece = 7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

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
    if (!t.refused && static_cast<size_t>(std::count(t.text.begin(), t.text.end(), '\n')) != t.origins.size())
        __builtin_trap();

    std::vector<RangeWatch> watches = TestPointWatches(t.steering);
    std::string program;
    RawCopy copy;
    if (CopyFromMemory(bytes, size % 2 == 0, &watches, &program, &copy, kPiece)) {
        std::string again;
        if (!CopyFromMemory(program, size % 2 == 0, nullptr, &again, &copy, kPiece)) __builtin_trap();
    }
    MakeSideFile(t.steering, watches);

    const LineNamer nameLine = [&t](int deckLine) { return NetlistLineName(t, deckLine); };
    FilterNgspiceLog(bytes, size % 3, nameLine);
    ZephranArgs args;
    ParseZephranCommandLine(std::string(bytes.c_str()).c_str(), &args);
    return 0;
}
