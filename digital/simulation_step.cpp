#include "digital/simulation_step.h"

#include <cstddef>

#include "digital/device_dispatch.h"
#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "digital/logic_probe.h"
#include "digital/pin_access.h"
#include "digital/sim_host.h"
#include "digital/simcode_interpreter.h"
#include "digital/tick_lists.h"
#include "digital/tick_phases.h"
#include "model/circuit_settings.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/records.h"
#include "resources/resource_ids.h"

namespace {

// How many records ahead the evaluation fetches device records.
constexpr std::ptrdiff_t kEvalLookAhead = 4;

void EndRunAtStop()
{
    SimRunning = 0;
    SimHost.CheckTool(IDM_RUN_SIMULATION, 0);
    SimStepsLeft = 0;
    SimHost.UpdateMenus();
}

}  // namespace

int DeviceDelay(const ObjList* device)
{
    if (IsSourceKind(device->Kind)) return 0;
    const int delay = device->Delay;
    return delay < 0 ? 0 : delay > kMaxDeviceDelay ? kMaxDeviceDelay : delay;
}

int RetiredRow() { return SlotMap[SlotMap[CurrentSlot - 1] - 2]; }

void ApplyPullResistor(const ObjList* device, int row, bool onlyFloating)
{
    if (!HasStateWords(device, 4)) return;
    const int w3 = device->State[3], w4 = device->State[4];
    int pin = 0;
    unsigned char level = kNodeLow;
    if (w3 < 0) pin = 2, level = kNodeLow;
    else if (w3 > 0) pin = 2, level = kNodeHigh;
    else if (w4 < 0) pin = 1, level = kNodeLow;
    else if (w4 > 0) pin = 1, level = kNodeHigh;
    if (!pin) return;
    if (onlyFloating && PinValueIn(device, pin, row) != kNodeFloating) return;
    WritePinIn(device, pin, row, level);
}

void PresetFloatingOutputs()
{
    NowRow = SlotMap[CurrentSlot - 1];
    WriteRow = RetiredRow();
    for (ObjList* d : CurrentTickLists().presets) PresetDevice(d);
}

void UpdateSources()
{
    for (ObjList* d : CurrentTickLists().contactTimers) StepContactTimer(d);
    // A contact that moved has renumbered pins: the lists follow first.
    for (ObjList* d : CurrentTickLists().sources) {
        NowRow = WriteRow = SlotMap[CurrentSlot + DeviceDelay(d) - 1];
        BeforeRow = SlotMap[CurrentSlot - 2];
        StepSource(d);
    }
}

void EvaluateDevices()
{
    NowRow = SlotMap[CurrentSlot - 1];
    BeforeRow = SlotMap[CurrentSlot - 2];
    int writeRows[kMaxDeviceDelay + 1];
    for (int delay = 0; delay <= kMaxDeviceDelay; ++delay) writeRows[delay] = SlotMap[CurrentSlot + delay];
    const unsigned char* now = NodeStates[NowRow];
    const std::vector<TickEval>& all = CurrentTickLists().evaluation;
    // Pointers of the loop's own: the node writes go through bytes, which
    // may alias anything the loop reads through a reference.
    const TickEval* const first = all.data();
    const TickEval* const end = first + all.size();
    for (const TickEval* at = first; at != end; ++at) {
        const TickEval& e = *at;
        bool high = false;
        switch (e.op) {
        case kTickEvalAll:
            high = true;
            for (int k = 1; k <= e.inputs; ++k) high = high && now[e.nodes[k]] != kNodeLow;
            break;
        case kTickEvalAny:
            for (int k = 1; k <= e.inputs; ++k) high = high || now[e.nodes[k]] != kNodeLow;
            break;
        case kTickEvalOdd: high = (now[e.nodes[1]] != kNodeLow) != (now[e.nodes[2]] != kNodeLow); break;
        default:
            // The records and state words of the devices a little ahead
            // are fetched into the cache while this one is evaluated.
            if (end - at > kEvalLookAhead && at[kEvalLookAhead].op == kTickEvalDevice) {
                __builtin_prefetch(at[kEvalLookAhead].device);
                __builtin_prefetch(StateHint(at[kEvalLookAhead]));
            }
            WriteRow = writeRows[e.delay];
            PrevWriteRow = SlotMap[CurrentSlot + e.delay - 1];
            EvaluateDevice(e.device);
            // The row is taken from the table again after an evaluator,
            // which may reach anything, so that no pointer goes stale.
            now = NodeStates[NowRow];
            continue;
        }
        NodeStates[writeRows[e.delay]][e.nodes[0]] = high != (e.invert != 0) ? kNodeHigh : kNodeLow;
    }
    // The selectors are left as the last device had them, gate or not.
    if (first == end) return;
    WriteRow = writeRows[end[-1].delay];
    PrevWriteRow = SlotMap[CurrentSlot + end[-1].delay - 1];
}

bool AnyTraceBreakArmed()
{
    if (!TraceListHead) return false;
    for (TraceBuffer* t = TraceListHead->Next; t && t != TraceListHead; t = t->Next)
        if (t->BreakCondition != 0) return true;
    return false;
}

void SimulationStep()
{
    if (!OLHead) return;
    BreakHit = BreakAndCondition ? BreakArmed : 0;
    ++SimTickCount;
    PresetFloatingOutputs();
    UpdateSources();

    NextTraceBuffer = TraceListHead ? TraceListHead->Next : nullptr;
    EvaluateDevices();

    // A stopped SimCode program says so now, outside the device loop: its
    // message box dispatches messages while it is up.
    ReportSimCodeStops();
    if (SimTraceOn) SimHost.DrawAllWires(kDrawWireLogicColours);
    if (!ProbeTraceBuffer && SimHost.ProbeToolSelected()) ProbeCursorForNode();
    if (WaveWindowOpen) SimHost.ScrollWaveWindow(WaveColumn);

    if (++WaveColumn > WaveColumnWidth) WaveColumn = 1;
    if (++WaveSampleIndex > kTraceSamples) WaveSampleIndex = 1;
    if (++CurrentSlot > kWheelSlots) CurrentSlot = 1;

    if (BreakHit || SimStepsLeft == 1) EndRunAtStop();
    if (SimStepsLeft > 0) --SimStepsLeft;

    if (ForcedNode != 0) {
        const int node = ForcedNode;
        SetNodeStateAllRows(node, ForcedNodeValue);
        if (SimTraceOn) SimHost.RedrawNodeWires(node, kDrawWireLogicColours);
        ForcedNode = 0;
    }
}
