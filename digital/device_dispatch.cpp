#include "digital/device_dispatch.h"

#include "digital/combinational_evaluators.h"
#include "digital/digital_state.h"
#include "digital/display_evaluators.h"
#include "digital/electromechanical_evaluators.h"
#include "digital/pending_evaluators.h"
#include "digital/pin_access.h"
#include "digital/sequential_evaluators.h"
#include "digital/simcode_interpreter.h"
#include "model/records.h"

namespace {

bool Hidden(const ObjList* d) { return d->Level == -1; }

// The lever contact starts moving when its control pin 4 disagrees with the
// position it rests in.
void CheckLeverContact(ObjList* d)
{
    if (!HasStateWords(d, 11)) return;
    const unsigned char control = PinNowRaw(d, 4);
    const bool atOne = d->State[10] != 0;
    if ((control == kNodeLow && atOne) || (control == kNodeHigh && !atOne)) d->State[11] = 0;
}

// The steady buzzer sounds while its pins read exactly (1, 0).
bool SteadyBuzzerOn(const ObjList* d) { return PinNowRaw(d, 1) == kNodeHigh && PinNowRaw(d, 2) == kNodeLow; }

// The clicking buzzer sounds when a pin changed and the pair now reads
// (1, 0) or (0, 1).
bool ClickingBuzzerOn(const ObjList* d)
{
    const unsigned char p1 = PinNowRaw(d, 1), p2 = PinNowRaw(d, 2);
    const bool changed = p1 != PinValueIn(d, 1, BeforeRow) || p2 != PinValueIn(d, 2, BeforeRow);
    const bool opposite = (p1 == kNodeHigh && p2 == kNodeLow) || (p1 == kNodeLow && p2 == kNodeHigh);
    return changed && opposite;
}

}  // namespace

void EvaluateDevice(ObjList* d)
{
    switch (d->Kind) {
    case 0: EvalAnd2(d); break;
    case 1: EvalOr2(d); break;
    case 2: EvalNand2(d); break;
    case 3: EvalNor2(d); break;
    case 4: EvalPulserTrigger(d); break;
    case 13: EvalNot(d); break;
    case 14: EvalNand3(d); break;
    case 15: EvalAnd3(d); break;
    case 16: EvalXor2(d); break;
    case 17: EvalDualDFlipFlop(d); break;
    case 18: EvalDualJKFlipFlop(d); break;
    case 19: EvalDecoder3To8(d); break;
    case 20: EvalMux8To1(d); break;
    case 47: EvalRegister4(d); break;
    case 48: EvalTristateBuffer4(d); break;
    case 49: EvalUniversalShiftRegister4(d); break;
    case 50: EvalNand4(d); break;
    case 54: EvalAnd4(d); break;
    case 58: EvalBuffer(d); break;
    case 62: EvalOctalInvertingBuffer(d); break;
    case 63: EvalOctalBuffer(d); break;
    case 64: EvalOctalTransceiver(d); break;
    case 65: EvalOctalLatch(d); break;
    case 66: EvalOctalRegister(d); break;
    case 67: EvalNor4(d); break;
    case 71: EvalOr4(d); break;
    case 75: EvalRingCounter8(d); break;
    case 77: EvalTristateMux8To1(d); break;
    case 78: EvalDualBinaryCounter4(d); break;
    case 79: EvalRam1Kx8(d); break;
    case 80: EvalProm32x8(d); break;
    case 82: EvalNor3(d); break;
    case 86: EvalOr3(d); break;
    case 95: EvalDecoder4To16(d); break;
    case 96: EvalSyncBinaryCounterKind96(d); break;
    case 97: EvalShiftRegister8Load(d); break;
    case 101: EvalBcdToDecimalDecoder(d); break;
    case 102: EvalDualJKFlipFlopKind102(d); break;
    case 103: case 158: EvalQuadLatch(d); break;
    case 104: case 113: EvalDualJKFlipFlopPresetClear(d); break;
    case 105: case 152: EvalAdder4(d); break;
    case 106: EvalMagnitudeComparator4(d); break;
    case 107: EvalDecadeRippleCounter(d); break;
    case 108: EvalRippleCounterKind108(d); break;
    case 109: case 154: EvalBinaryRippleCounter(d); break;
    case 110: EvalShiftRegister4Mode(d); break;
    case 111: EvalShiftRegister5(d); break;
    case 112: EvalDualJKFlipFlopKind112(d); break;
    case 114: EvalDualJKFlipFlopKind114(d); break;
    case 115: EvalQuadTristateBufferLow(d); break;
    case 116: EvalQuadTristateBufferHigh(d); break;
    case 117: EvalNand13(d); break;
    case 118: EvalDual2To4Decoder(d); break;
    case 119: EvalDual4To1Mux(d); break;
    case 120: EvalDual2To4Demux(d); break;
    case 122: EvalQuad2To1Mux(d); break;
    case 123: EvalQuad2To1MuxInverting(d); break;
    case 124: EvalSyncDecadeCounterKind124(d); break;
    case 125: EvalSyncDecadeCounterKind125(d); break;
    case 126: EvalSyncBinaryCounterKind126(d); break;
    case 127: EvalSerialShiftRegister8(d); break;
    case 128: EvalShiftRegister8Kind128(d); break;
    case 129: EvalTristateRegister4(d); break;
    case 130: EvalHexDRegister(d); break;
    case 131: EvalQuadDRegister(d); break;
    case 132: EvalAlu4(d); break;
    case 133: EvalPriorityEncoder8To3(d); break;
    case 134: EvalSyncDecadeCounterKind134(d); break;
    case 135: EvalSyncBinaryCounterKind135(d); break;
    case 136: EvalUpDownDecadeCounterDualClock(d); break;
    case 137: EvalUpDownBinaryCounterDualClock(d); break;
    case 138: EvalShiftRegister4JK(d); break;
    case 139: EvalBinaryRippleCounterKind139(d); break;
    case 140: EvalShiftRegister8JK(d); break;
    case 141: EvalInvertingTransceiver4(d); break;
    case 142: EvalTransceiver4(d); break;
    case 143: EvalOctalBufferKind143(d); break;
    case 144: EvalMux8To1Kind144(d); break;
    case 145: EvalTristateDual4To1Mux(d); break;
    case 146: EvalDualAddressableLatch4(d); break;
    case 147: EvalTristateQuad2To1Mux(d); break;
    case 148: EvalTristateQuad2To1MuxInverting(d); break;
    case 149: EvalAddressableLatch8(d); break;
    case 150: EvalOctalRegisterClear(d); break;
    case 151: EvalParity9(d); break;
    case 153: EvalDecadeRippleCounterKind153(d); break;
    case 155: EvalMuxRegister4(d); break;
    case 156: EvalDual4To1MuxInverting(d); break;
    case 157: EvalTristateDual4To1MuxInverting(d); break;
    case 159: EvalOctalRegisterKind159(d); break;
    case 160: EvalHexRegisterKind160(d); break;
    case 161: EvalTristateDecadeCounter(d); break;
    case 162: EvalTristateBinaryCounter(d); break;
    case 170: EvalSequencerClock(d); break;
    case 172: EvalAsciiDisplay(d); break;
    case 173: EvalPoweredBufferDisplay(d); break;
    case 176: EvalRelayCoil(d); break;
    case 180: EvalTravelDeviceKind180(d); break;
    case 182: EvalTravelDeviceKind182(d); break;
    case 186: EvalPositionerKind186(d); break;
    case 6: if (!Hidden(d)) EvalLogicDisplay(d); break;
    case 7: if (!Hidden(d)) EvalHexDisplay(d); break;
    case 8: EvalUpDownCounter(d, 9); break;
    case 9: EvalUpDownCounter(d, 15); break;
    case 12:
        if (!Hidden(d) || (HasStateWords(d, 10) && d->State[10] != 0)) EvalTraceProbe(d);
        break;
    case 171: if (!Hidden(d)) EvalTwoPinLed(d); break;
    case 174: if (!Hidden(d) && SteadyBuzzerOn(d)) SoundBuzzer(d); break;
    case 175: if (!Hidden(d) && ClickingBuzzerOn(d)) SoundBuzzer(d); break;
    case 179: CheckLeverContact(d); break;
    case 181: if (!Hidden(d)) EvalSegmentDisplay(d, 10, 12, -1); break;
    case 183: if (!Hidden(d)) EvalSegmentDisplay(d, 10, 18, 0); break;
    case 184: if (!Hidden(d)) EvalSegmentDisplay(d, 10, 18, 1); break;
    case 185: if (!Hidden(d)) EvalStepperMotor(d); break;
    case 187: EvalBcdTo7SegmentDecoder(d, 47); break;
    case 188: EvalBcdTo7SegmentDecoder(d, 48); break;
    case 189: EvalBcdTo7SegmentDecoder(d, 247); break;
    case 190: EvalBcdTo7SegmentDecoder(d, 248); break;
    case 206: if (!Hidden(d)) EvalBicolorLed(d); break;
    case 209: case 210: EvalRelay(d, 1); break;
    case 211: EvalRelay(d, 0); break;
    case 212: EvalImpulseRelay(d, 1); break;
    case 213: EvalImpulseRelay(d, 0); break;
    case 94: case 163: case 219:
        if (HasSimCodeProgram(d)) RunSimCode(d, 0);
        break;
    default: break;
    }
}
