#include "digital/simulation_step.h"

#include "digital/device_dispatch.h"
#include "digital/electromechanical_evaluators.h"
#include "digital/digital_state.h"
#include "digital/node_states.h"
#include "digital/pending_evaluators.h"
#include "digital/pin_access.h"
#include "digital/sim_host.h"
#include "digital/simcode_interpreter.h"
#include "digital/stateful_sources.h"
#include "model/circuit_settings.h"
#include "model/designator_kind.h"
#include "model/device_kinds.h"
#include "model/drawing_seam.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/simcode_opcodes.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kElementCurrentSource = 20;
constexpr int kElementVoltageSource = 26;

// A source's switch or strobe byte; the built-in sources write only 0, 1
// and 2, so a damaged word drives the node high.
unsigned char SourceLevel(int32_t word)
{
    const unsigned char low = static_cast<unsigned char>(word & 0xff);
    return low <= kNodeFloating ? low : kNodeHigh;
}

void FloatPins(const ObjList* device, int first, int last) { SetPins(device, first, last, kNodeFloating); }

// The floating preset of one device into WriteRow, which the preset points
// at the retired row: every driver of the node writes that row later, so a
// preset never hides a value that a slower driver wrote already.
void PresetDevice(ObjList* d)
{
    if (IsEntryDefinedKind(d->Kind)) {
        if (HasSimCodeProgram(d) && d->Lib->SimCode[0] == simcode::kPass) {
            RunSimCode(d, 1);
        } else if (d->Lib && d->Lib->ElementClass == kElementClassResistor) {
            ApplyPullResistor(d, WriteRow, false);
        }
        return;
    }
    for (const PinRange& range : FloatingPresetPins(d->Kind).ranges)
        if (range.first) FloatPins(d, range.first, range.last);
}

// Relay and lever contact timers, the first pass of the source phase.
void StepContactTimer(ObjList* d)
{
    switch (d->Kind) {
    case kKindSpdtRelay: case kKindLadderRelayCoil: case kKindRelayCoil: case kKindPolarRelayCoil:
    case kKindImpulseRelay: case kKindPolarImpulseRelay:
        if (!HasStateWords(d, 12) || d->State[11] <= 0) return;
        if (--d->State[11] != 0) return;
        RestoreSwitchNodes();
        SetContactState(d, d->State[12]);
        MergeSwitchNodes(0);
        break;
    case kKindLeverSwitch:
        StepLeverContact(d);
        if (HasStateWords(d, 13) && d->State[11] != 0 && d->State[13] != 0) {
            d->State[13] = 0;
            RestoreSwitchNodes();
            MergeSwitchNodes(0);
        }
        break;
    default: break;
    }
}

void SetPinBits(const ObjList* d, int pins, int32_t bits)
{
    for (int k = 1; k <= pins; ++k) SetPin(d, k, (bits >> (k - 1)) & 1);
}

// The second pass: every source writes into its own write row, which with
// delay 0 is this tick's NowRow, seen by every evaluator of the tick.
void StepSource(ObjList* d)
{
    switch (d->Kind) {
    case kKindPulser: StepPulser(d); break;
    case kKindLogicSwitch:
        if (HasStateWords(d, 10)) SetPins(d, 1, 1, SourceLevel(d->State[10]));
        break;
    case kKindMacro: case kKindModelDevice:
        if (d->Lib && (d->Lib->ElementClass == kElementVoltageSource ||
                       d->Lib->ElementClass == kElementCurrentSource)) {
            SetPin(d, 1, true);
            SetPin(d, 2, false);
        }
        break;
    case kKindHexKey:
        if (HasStateWords(d, 10)) SetPinBits(d, 4, d->State[10]);
        break;
    case kKindPower: SetPin(d, 1, true); break;
    case kKindGround: SetPin(d, 1, false); break;
    case kKindAsciiKey:
        if (!HasStateWords(d, 11)) break;
        SetPinBits(d, 7, d->State[11]);
        SetPins(d, 8, 8, SourceLevel(d->State[10]));
        d->State[10] = 0;
        break;
    case kKindDataSequencer: StepDataSequencer(d); break;
    case kKindPositioner:
        if (!HasStateWords(d, 18)) break;
        for (int k = 1; k <= 4; ++k) {
            int32_t& timer = d->State[14 + k];
            SetPin(d, k, timer != 0);
            if (timer > 0) --timer;
        }
        break;
    case kKindPushButtonOpen: UpdatePushButton(d, 0); break;
    case kKindPushButtonClosed: case kKindSpdtPushButton: UpdatePushButton(d, 1); break;
    case kKindDcSupply: case kKindDcCurrentSource:
        SetPin(d, 1, true);
        SetPin(d, 2, false);
        break;
    default: break;
    }
}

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
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) PresetDevice(d);
}

void UpdateSources()
{
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) StepContactTimer(d);
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        NowRow = WriteRow = SlotMap[CurrentSlot + DeviceDelay(d) - 1];
        BeforeRow = SlotMap[CurrentSlot - 2];
        StepSource(d);
    }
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
    NowRow = SlotMap[CurrentSlot - 1];
    BeforeRow = SlotMap[CurrentSlot - 2];
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        const int delay = DeviceDelay(d);
        WriteRow = SlotMap[CurrentSlot + delay];
        PrevWriteRow = SlotMap[CurrentSlot + delay - 1];
        EvaluateDevice(d);
    }

    // A stopped SimCode program says so now, outside the device loop: its
    // message box dispatches messages while it is up.
    ReportSimCodeStops();
    if (SimTraceOn) SimHost.DrawAllWires(kDrawWireLogicColours);
    if (!ProbeTraceBuffer && SimHost.ProbeToolSelected()) ProbeCursorForNode();
    if (WaveWindowOpen) ScrollWaveWindow(WaveColumn);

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
