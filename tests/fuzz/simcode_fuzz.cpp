// Random SimCode programs, 40 ticks each, on a device whose pins reach into
// and past the node table: the interpreter must stop every damaged program
// with its message and never read or write outside the program, its
// locals, its call stack, the device's words or the node table.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "digital/simulation_step.h"
#include "model/model_state.h"
#include "model/records.h"
#include "model/simcode_opcodes.h"

namespace {

struct Input {
    const uint8_t* data;
    size_t size;
    uint8_t Byte()
    {
        if (!size) return 0;
        --size;
        return *data++;
    }
};

// Mostly instructions of the table with small operands (some out of range
// on either side), now and then a raw word.
int32_t NextWord(Input& in, bool operand)
{
    const uint8_t b = in.Byte();
    if (operand) return static_cast<int32_t>(b) - 8;
    if (b == 255) return static_cast<int32_t>(in.Byte()) * 37 - 4000;
    return simcode::kOpcodes[b % simcode::kOpcodeCount].code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = EnsureNodeStateColumns(kMinNodeStateColumns);
    if (!ready || !InitCircuitLists()) return 0;
    Input in{data, size};
    const int pins = 1 + in.Byte() % 40;
    ObjLib* entry = static_cast<ObjLib*>(std::calloc(1, sizeof(ObjLib)));
    entry->Kind = 219;
    entry->PinCount = pins + 1;
    entry->Pins = static_cast<PinRecord*>(std::calloc(static_cast<size_t>(entry->PinCount), sizeof(PinRecord)));
    const int count = 1 + in.Byte() % 200;
    entry->SimCode = AllocInts(count);
    entry->SimCodeCount = count;
    for (int i = 0; i < count;) {
        const int32_t op = NextWord(in, false);
        entry->SimCode[i++] = op;
        const simcode::OpcodeInfo* info = simcode::FindOpcode(op);
        const int operands = info ? static_cast<int>(std::strlen(info->operands)) + (op == simcode::kCase ? 4 : 0) : 0;
        for (int k = 0; k < operands && i < count; ++k) entry->SimCode[i++] = NextWord(in, true) + (op == simcode::kCase && k == 0 ? 11 : 0);
    }
    LinkLibEntryLast(ObjLibHead, entry);
    for (int copy = 0; copy < 2; ++copy) {
        ObjList* d = NewObject(entry, 0, 0, 0);
        if (!d) break;
        d->Delay = in.Byte() % 16;
        d->Level = in.Byte() % 4 == 0 ? -1 : 0;
        for (int p = 1; p <= pins && p < HeldStateWords(d); ++p) d->State[p] = (in.Byte() % 2) ? p + 1 : NodeStateColumns - 1 + p % 3;
    }
    for (int tick = 0; tick < 40; ++tick) SimulationStep();
    FreeCircuitLists();
    return 0;
}
