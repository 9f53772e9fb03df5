#include "tests/digital/chain_tick.h"

#include "digital/device_dispatch.h"
#include "digital/digital_state.h"
#include "digital/simcode_interpreter.h"
#include "digital/simulation_step.h"
#include "digital/tick_phases.h"
#include "model/model_state.h"
#include "model/records.h"

void ChainTick()
{
    if (!OLHead) return;
    ++SimTickCount;
    NowRow = SlotMap[CurrentSlot - 1];
    WriteRow = RetiredRow();
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) PresetDevice(d);
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) StepContactTimer(d);
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        NowRow = WriteRow = SlotMap[CurrentSlot + DeviceDelay(d) - 1];
        BeforeRow = SlotMap[CurrentSlot - 2];
        StepSource(d);
    }
    NextTraceBuffer = TraceListHead ? TraceListHead->Next : nullptr;
    NowRow = SlotMap[CurrentSlot - 1];
    BeforeRow = SlotMap[CurrentSlot - 2];
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        const int delay = DeviceDelay(d);
        WriteRow = SlotMap[CurrentSlot + delay];
        PrevWriteRow = SlotMap[CurrentSlot + delay - 1];
        EvaluateDevice(d);
    }
    ReportSimCodeStops();
    if (++WaveColumn > WaveColumnWidth) WaveColumn = 1;
    if (++WaveSampleIndex > kTraceSamples) WaveSampleIndex = 1;
    if (++CurrentSlot > kWheelSlots) CurrentSlot = 1;
}

std::string TickSnapshot()
{
    std::string s;
    const int columns = NodeCounter < NodeStateColumns ? NodeCounter : NodeStateColumns;
    for (int row = 1; row < kNodeStateRows; ++row)
        s.append(reinterpret_cast<const char*>(NodeStates[row]), static_cast<size_t>(columns > 0 ? columns : 0));
    s += '|';
    for (const ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        const int words = d->StateAlloc > 0 ? d->StateAlloc : d->StateCount;
        if (d->State && words > 0) s.append(reinterpret_cast<const char*>(d->State), static_cast<size_t>(words) * 4);
        if (const int bytes = HeldDataBytes(d))
            s.append(reinterpret_cast<const char*>(d->DataBytes), static_cast<size_t>(bytes));
        s += '|';
    }
    return s;
}
