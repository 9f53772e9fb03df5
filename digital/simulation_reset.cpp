/*
 * Brings the digital simulation back to its starting point without moving CurrentSlot, so the next
 * tick reads the very rows filled here. The order of steps matters: nets are numbered before any
 * pin is written, every wheel row is floated before the devices write their first values, and
 * pulls come after those values because they fill only what still floats. Displays are then
 * evaluated from the settled rows, switch nodes are merged, and the tick lists are built last.
 */
#include "digital/simulation_reset.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "digital/device_dispatch.h"
#include "digital/digital_state.h"
#include "digital/electromechanical_evaluators.h"
#include "digital/pin_access.h"
#include "digital/sim_host.h"
#include "digital/simulation_step.h"
#include "digital/stateful_sources.h"
#include "digital/tick_lists.h"
#include "digital/tool_hold.h"
#include "model/circuit_settings.h"
#include "model/designator_kind.h"
#include "model/device_kinds.h"
#include "model/model_notices.h"
#include "model/model_state.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/ui_seam.h"
#include "resources/resource_ids.h"

namespace {

void SetRowsFor(const ObjList* d)
{
    // These are the rows EvaluateDevices would select for this device: with CurrentSlot 5 and
    // delay 2, WriteRow is SlotMap[7] and PrevWriteRow is SlotMap[6].
    const int delay = DeviceDelay(d);
    WriteRow = SlotMap[CurrentSlot + delay];
    PrevWriteRow = SlotMap[CurrentSlot + delay - 1];
}

void ClearTraceSamples()
{
    if (!TraceListHead) return;
    for (TraceBuffer* t = TraceListHead->Next; t && t != TraceListHead; t = t->Next)
        std::memset(t->Samples, 0, sizeof t->Samples);
}

void FloatEveryNode()
{
    // Column 0 belongs to no node and is left alone. The test also keeps the unsigned length below
    // from wrapping when the table has no columns.
    if (NodeStateColumns < 2) return;
    for (int row = 1; row <= kWheelSlots; ++row)
        std::memset(NodeStates[row] + 1, kNodeFloating, static_cast<size_t>(NodeStateColumns - 1));
}

void SetPinNow(const ObjList* d, int pin, unsigned char value) { WritePinIn(d, pin, NowRow, value); }

void ResetPulser(ObjList* d)
{
    if (!HasStateWords(d, kPulserOneShotWord)) return;
    int32_t* s = d->State;
    const unsigned char q = s[kPulserFormatWord] ? kNodeHigh : kNodeLow;
    // Both rows are needed: while its countdown runs, StepPulser copies Q from BeforeRow, so a
    // floating BeforeRow would be carried on through the whole first phase.
    for (int row : {NowRow, BeforeRow}) {
        WritePinIn(d, 3, row, q);
        WritePinIn(d, 4, row, NotValue(q));
    }
    s[kPulserPhaseWord] = kPulserPhaseLow;
    // StepPulser counts down before it tests, hence the extra one: a low word of 5 loads 6, and Q
    // flips on the sixth tick after five idle ones. A one-shot gets -1, which keeps it idle.
    s[kPulserCountdownWord] = s[kPulserOneShotWord] == 1 ? -1 : PulseTicks(s[kPulserLowWord]) + 1;
}

void ResetSequencer(ObjList* d)
{
    if (!HasStateWords(d, kSequencerCountWord)) return;
    int32_t* s = d->State;
    // The extra one is used up by the StepDataSequencer call below, which is there to put the
    // start pattern on the pins, so a step time of 1 or more does not advance the address.
    s[kSequencerCountdownWord] = s[kSequencerStepTimeWord] + 1;
    s[kSequencerAddressWord] = s[kSequencerStartWord];
    StepDataSequencer(d);
    // Loaded again for the first real tick: with step time 3 the start pattern stays for three
    // ticks and the fourth moves on.
    s[kSequencerCountdownWord] = s[kSequencerStepTimeWord] + 1;
}

void InitialState(ObjList* d)
{
    SetRowsFor(d);
    switch (d->Kind) {
    case kKindPulser: ResetPulser(d); break;
    case kKindDualJKFlipFlop73:
        SetPinNow(d, 9, kNodeLow), SetPinNow(d, 11, kNodeLow);
        SetPinNow(d, 10, kNodeHigh), SetPinNow(d, 12, kNodeHigh);
        break;
    case kKindDualJKFlipFlop76:
        SetPinNow(d, 11, kNodeLow), SetPinNow(d, 13, kNodeLow);
        SetPinNow(d, 12, kNodeHigh), SetPinNow(d, 14, kNodeHigh);
        break;
    case kKindPower: SetPinNow(d, 1, kNodeHigh); break;
    case kKindGround: SetPinNow(d, 1, kNodeLow); break;
    case kKindDataSequencer: ResetSequencer(d); break;
    case kKindSpdtRelay:
        // Released, with nothing pending: the next position agrees with
        // the present one, so a coil energised from the first tick pulls
        // the contacts in.
        if (!HasStateWords(d, 12)) break;
        d->State[kContactPositionWord] = d->State[12] = 1;
        d->State[11] = 0;
        break;
    case kKindPushButtonClosed: case kKindSpdtPushButton:
        if (HasStateWords(d, kContactPositionWord)) d->State[kContactPositionWord] = 1;
        break;
    case kKindHoist:
        if (!HasStateWords(d, 10)) break;
        d->State[10] = -1;
        EvalTravelDeviceKind180(d);
        break;
    case kKindTravelCart:
        if (!HasStateWords(d, 14)) break;
        // Gives a random value from 1 to 4.
        d->State[14] = (std::rand() & 3) + 1;
        d->State[10] = -1;
        EvalTravelDeviceKind182(d);
        break;
    case kKindPositioner:
        if (!HasStateWords(d, 20)) break;
        for (int w = 15; w <= 18; ++w) d->State[w] = 0;
        for (int pin = 1; pin <= 4; ++pin) SetPinNow(d, pin, kNodeLow);
        // Word 18 is the timer StepSource reads for pin 4; a value of 3 there holds that pin high
        // for three ticks.
        d->State[18] = DeviceDelay(d);
        d->State[20] = 15;
        break;
    case kKindLadderRelayCoil: case kKindRelayCoil: case kKindPolarRelayCoil: case kKindImpulseRelay:
    case kKindPolarImpulseRelay:
        if (!HasStateWords(d, 15)) break;
        d->State[15] = d->State[11] = d->State[13] = d->State[14] = 0;
        // Position and pending position agree, and with word 11 at 0 StepContactTimer leaves the
        // contacts alone.
        d->State[10] = d->State[12] = 1;
        break;
    default: break;
    }
}

// A pull resistor gives its level to every wheel row of its node that
// nothing drives yet, so a driver's first value, however late it lands,
// is never hidden behind the pull.
void ApplyPullsAfterReset()
{
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!d->Lib || d->Lib->ElementClass != kElementClassResistor) continue;
        // Of two pulls on one node the earlier in the device list wins, since the later one no
        // longer finds the row floating.
        for (int row = 1; row <= kWheelSlots; ++row) ApplyPullResistor(d, row, true);
    }
}

}  // namespace

void RefreshDisplayDevices()
{
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) {
        if (!IsDisplayKind(d->Kind)) continue;
        // Only the write rows are chosen here; NowRow and BeforeRow must already be set by the
        // caller.
        SetRowsFor(d);
        EvaluateDevice(d);
    }
}

int ResetSimulation()
{
    if (!OLHead) return 0;
    void* previousCursor = Ui.SetCursorShape ? Ui.SetCursorShape(kUiCursorWait) : nullptr;
    ModelNotices.SetUndoState(kUndoNone);
    SimTickCount = 0;
    SimResetDone = 1;
    HoldToolPressed(IDM_RESET_SIMULATION);
    const int nodes = UpdateNodeNumbers();

    ClearTraceSamples();
    FloatEveryNode();
    WaveDrawnColumn = 0;
    WaveColumn = 0;
    WaveSampleIndex = 1;
    NowRow = SlotMap[CurrentSlot - 1];
    BeforeRow = SlotMap[CurrentSlot - 2];
    for (ObjList* d = OLHead->Next; d != OLHead; d = d->Next) InitialState(d);
    ApplyPullsAfterReset();
    RefreshDisplayDevices();
    MergeSwitchNodes(0);
    // Must follow the merge, because the gate records copy node numbers.
    BuildTickLists();
    if (WaveWindowOpen) SimHost.InvalidateWaveWindow();
    if (Ui.RestoreCursor) Ui.RestoreCursor(previousCursor);
    return nodes;
}
