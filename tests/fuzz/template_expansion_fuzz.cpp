// A device's template and texts are whatever the user typed: every '%'
// command, marker and long text stays inside the line's bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "analog/template_expansion.h"
#include "model/file_layer.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/text_helpers.h"
#include "model/ui_seam.h"

namespace {

ObjList* MakeDevice(char letter, uint32_t status)
{
    static ObjLib* entry = nullptr;
    if (!entry) {
        entry = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
        entry->Kind = 1;
        CopyString(entry->Name, "Fuzzed~");
        entry->PinCount = 4;
        entry->Pins = static_cast<PinRecord*>(std::calloc(4, sizeof(PinRecord)));
        for (int i = 0; i < 4; ++i) entry->Pins[i].Direction = (i == 1 || i == 2) ? 'l' : 'n';
    }
    ObjList* d = NewObject(entry, 0, 0, 0);
    if (!d) return nullptr;
    d->SpiceLetter = letter;
    d->Status = status & (kStatusTrainingFaults | kStatusChosenWithX);
    d->State[1] = 3;
    d->State[2] = 70000;  // a node past the node table
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        InstallHeadlessSeam();
        ready = InitCircuitLists();
    }
    if (size < 2) return 0;
    // Byte 0 the prefix letter, byte 1 the fault and subcircuit flags, then
    // the texts separated by newlines: Spice Data, label, designation,
    // parameters, fault text.
    std::vector<std::string> texts(5);
    size_t field = 0;
    for (size_t i = 2; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n' && field + 1 < texts.size()) ++field;
        else if (c != '\0') texts[field] += c;
    }
    ObjList* d = MakeDevice(static_cast<char>(data[0]), data[1]);
    if (!d) return 0;
    for (std::string& t : texts) t += '\0';
    SetDeviceStrings(d, &texts[1][0], &texts[2][0], nullptr, nullptr, &texts[0][0], &texts[4][0],
                     &texts[3][0], nullptr);
    uint16_t flags[4 * 8] = {};
    NetlistState state;
    state.groundNode = 3;
    state.nodeFlags = flags;
    state.nodeCount = 8;
    // The memory volume, which holds no file: unquoted includes are never
    // found, and no input touches the disk.
    state.circuitFolder = kMemoryVolume;
    ExpandDeviceTemplate(d, state);
    if (state.line.size() > kNetlistLineCap || state.line.size() < 2) std::abort();
    DeleteDevice(d);
    return 0;
}
