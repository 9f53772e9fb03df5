/*
 * Does the per-kind work of the first two tick phases: presetting outputs that may float, running
 * contact timers and driving sources. Each stepping function has a matching test on the kind,
 * which BuildTickLists uses to choose the devices it is called for. A kind added to a switch here
 * but not to its test would never be stepped. The functions write into whatever rows the caller
 * has selected.
 */
#include "digital/tick_phases.h"

#include "digital/digital_state.h"
#include "digital/electromechanical_evaluators.h"
#include "digital/pin_access.h"
#include "digital/simcode_interpreter.h"
#include "digital/simulation_step.h"
#include "digital/stateful_sources.h"
#include "model/designator_kind.h"
#include "model/device_kinds.h"
#include "model/net_numbering.h"
#include "model/records.h"
#include "model/simcode_opcodes.h"

namespace {

constexpr int kElementCurrentSource = 20;
constexpr int kElementVoltageSource = 26;

// A source's switch or strobe byte; the built-in sources write only 0, 1
// and 2, so a damaged word drives the node high.
unsigned char SourceLevel(int32_t word)
{
    // Only the low byte counts: 0x101 gives 1, while 7 is out of range and gives high.
    const unsigned char low = static_cast<unsigned char>(word & 0xff);
    return low <= kNodeFloating ? low : kNodeHigh;
}

void FloatPins(const ObjList* device, int first, int last) { SetPins(device, first, last, kNodeFloating); }

void SetPinBits(const ObjList* d, int pins, int32_t bits)
{
    // Bit 0 goes to pin 1, so bits of 5 put pins 1 and 3 high and pin 2 low.
    for (int k = 1; k <= pins; ++k) SetPin(d, k, (bits >> (k - 1)) & 1);
}

}  // namespace

// The preset points WriteRow at the retired row: every driver of the node
// writes that row later, so a preset never hides a value that a slower
// driver wrote already.
void PresetDevice(ObjList* d)
{
    if (IsEntryDefinedKind(d->Kind)) {
        // The program test comes first, so the first instruction is read only when there is one. A
        // program that does not start with the pass instruction has no preset run.
        if (HasSimCodeProgram(d) && d->Lib->SimCode[0] == simcode::kPass) {
            RunSimCode(d, 1);
        } else if (d->Lib && d->Lib->ElementClass == kElementClassResistor) {
            // The pull overwrites whatever is there, because the retired row still holds values
            // from an earlier turn of the wheel.
            ApplyPullResistor(d, WriteRow, false);
        }
        return;
    }
    for (const PinRange& range : FloatingPresetPins(d->Kind).ranges)
        if (range.first) FloatPins(d, range.first, range.last);
}

bool PresetsKind(int kind)
{
    // The kind alone cannot tell whether the entry has a preset program or is a resistor, so all
    // such devices are listed and PresetDevice decides.
    if (IsEntryDefinedKind(kind)) return true;
    for (const PinRange& range : FloatingPresetPins(kind).ranges)
        if (range.first) return true;
    return false;
}

void StepContactTimer(ObjList* d)
{
    switch (d->Kind) {
    case kKindSpdtRelay: case kKindLadderRelayCoil: case kKindRelayCoil: case kKindPolarRelayCoil:
    case kKindImpulseRelay: case kKindPolarImpulseRelay:
        if (!HasStateWords(d, 12) || d->State[11] <= 0) return;
        // A countdown of 3 moves the contacts on the third tick; 0 means nothing is pending.
        if (--d->State[11] != 0) return;
        // The old merging is undone before the position changes and done afresh afterwards, so
        // that the nodes follow the new contact.
        RestoreSwitchNodes();
        SetContactState(d, d->State[12]);
        MergeSwitchNodes(0);
        break;
    case kKindLeverSwitch:
        StepLeverContact(d);
        if (HasStateWords(d, 13) && d->State[11] != 0 && d->State[13] != 0) {
            // Cleared so that one request leads to one merge.
            d->State[13] = 0;
            RestoreSwitchNodes();
            MergeSwitchNodes(0);
        }
        break;
    default: break;
    }
}

bool HasContactTimer(int kind)
{
    // Keep these kinds the same as the cases of StepContactTimer.
    switch (kind) {
    case kKindSpdtRelay: case kKindLadderRelayCoil: case kKindRelayCoil: case kKindPolarRelayCoil:
    case kKindImpulseRelay: case kKindPolarImpulseRelay: case kKindLeverSwitch:
        return true;
    default: return false;
    }
}

// Every source writes into its own write row, which with delay 0 is this
// tick's NowRow, seen by every evaluator of the tick.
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
        // Cleared after it has been written out, so a key's strobe lasts one tick while its code
        // in word 11 stays on pins 1 to 7.
        d->State[10] = 0;
        break;
    case kKindDataSequencer: StepDataSequencer(d); break;
    case kKindPositioner:
        if (!HasStateWords(d, 18)) break;
        for (int k = 1; k <= 4; ++k) {
            int32_t& timer = d->State[14 + k];
            // A timer of 3 holds its pin high for three ticks; a negative one is not counted down
            // and holds it high until changed.
            SetPin(d, k, timer != 0);
            if (timer > 0) --timer;
        }
        break;
    // The second argument is the rest position: 0 for the open button, 1 for the other two kinds.
    case kKindPushButtonOpen: UpdatePushButton(d, 0); break;
    case kKindPushButtonClosed: case kKindSpdtPushButton: UpdatePushButton(d, 1); break;
    case kKindDcSupply: case kKindDcCurrentSource:
        SetPin(d, 1, true);
        SetPin(d, 2, false);
        break;
    default: break;
    }
}

bool IsTickSource(int kind)
{
    // Macros and model devices are all let in by kind; StepSource then drives only those whose
    // library entry is a voltage or current source.
    switch (kind) {
    case kKindPulser: case kKindLogicSwitch: case kKindMacro: case kKindModelDevice: case kKindHexKey:
    case kKindPower: case kKindGround: case kKindAsciiKey: case kKindDataSequencer: case kKindPositioner:
    case kKindPushButtonOpen: case kKindPushButtonClosed: case kKindSpdtPushButton: case kKindDcSupply:
    case kKindDcCurrentSource:
        return true;
    default: return false;
    }
}
