// A model file may be damaged or written by hand: whatever its bytes, the
// listings, the link rows and the rewrite stay inside their buffers, and a
// rewrite that fails leaves the file as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analog/analog_state.h"
#include "analog/model_link.h"
#include "analog/model_list.h"
#include "analog/model_rewrite.h"
#include "model/file_layer.h"
#include "model/ui_seam.h"

namespace {

// The name of the first entry line of the file, or a fixed one.
std::string FirstEntryName(const LibraryText& text)
{
    for (const auto& entry : text.entries) return entry.first;
    return "DNONE";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char kPath[] = "mem:models/FUZZ.MOD";
    static bool seamReady = false;
    if (!seamReady) {
        InstallHeadlessSeam();
        seamReady = true;
    }
    if (size == 0) return 0;
    const int operation = data[0] % 4;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    LibraryText text;
    ReadLibraryText(bytes, &text);
    FindModelFileFault(text);
    ModelListRows rows;
    ListModelEntries(text, "DQX"[operation % 3], operation == 1 ? 'N' : 0, &rows);
    LinkListing links;
    ListLinkEntries(text, operation == 2 ? "SUB4" : "", operation == 3 ? 'Q' : 0, &links);
    LinkRowFields fields;
    for (const LinkRow& row : links.rows) ParseLinkRow(row.text, 1 + operation * 7, LinkPinNumbers, &fields);
    LinkPinListText(LinkPinNumbers, 1 + operation * 7, operation & 1);

    ClearMemoryFiles();
    if (PutMemoryFile(kPath, bytes.data(), bytes.size()) != kFileOk) return 0;
    DefaultModelName.clear();
    const std::string name = FirstEntryName(text);
    const char* replacement[] = {nullptr, ".MODEL DNEW D(IS=1n)\n", "*only a comment\n", ".SUBCKT XS 1\n.ENDS XS\n"};
    const int result = ReplaceModelInLibrary(nullptr, name.c_str(), replacement[operation], 'D', kPath);
    std::string after;
    if (LoadWholeFile(kPath, &after, kFileModeRead) != kFileOk) std::abort();
    if (result != 0 && after != bytes) std::abort();
    ClearMemoryFiles();
    return 0;
}
