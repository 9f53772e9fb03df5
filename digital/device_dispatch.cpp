/*
 * Runs one device for one tick: a switch on Kind picks the function that reads the device's pins
 * and writes its outputs or state. Gates, counters and registers run whatever their Level is,
 * while many of the display and sound kinds are skipped when it is -1. The small helpers before
 * the switch decide whether a buzzer sounds or a lever contact starts to move. A kind with no case
 * does nothing, so a new kind stays dead until it gets one here.
 */
#include "digital/device_dispatch.h"

#include "digital/combinational_evaluators.h"
#include "digital/digital_state.h"
#include "digital/display_evaluators.h"
#include "digital/electromechanical_evaluators.h"
#include "digital/trace_buffers.h"
#include "digital/pin_access.h"
#include "digital/sequential_evaluators.h"
#include "digital/simcode_interpreter.h"
#include "model/device_kinds.h"
#include "model/records.h"

namespace {

// Asked only for kinds that show, move or sound something; the relays and all the logic kinds run
// without this test.
bool Hidden(const ObjList* d) { return d->Level == -1; }

// The lever contact starts moving when its control pin 4 disagrees with the
// position it rests in.
void CheckLeverContact(ObjList* d)
{
    // Words 10 and 11 are used directly below, so a device without them must leave here.
    if (!HasStateWords(d, 11)) return;
    // The raw byte keeps a floating control apart from low and high: it matches neither test
    // below, so the contact is left as it is.
    const unsigned char control = PinNowRaw(d, 4);
    const bool atOne = d->State[10] != 0;
    // Control low with word 10 nonzero, or high with word 10 at 0, starts the move by setting word
    // 11 to 0. When the two agree, word 11 keeps its value.
    if ((control == kNodeLow && atOne) || (control == kNodeHigh && !atOne)) d->State[11] = 0;
}

// The steady buzzer sounds while its pins read exactly (1, 0).
bool SteadyBuzzerOn(const ObjList* d) { return PinNowRaw(d, 1) == kNodeHigh && PinNowRaw(d, 2) == kNodeLow; }

// The clicking buzzer sounds when a pin changed and the pair now reads
// (1, 0) or (0, 1).
bool ClickingBuzzerOn(const ObjList* d)
{
    const unsigned char p1 = PinNowRaw(d, 1), p2 = PinNowRaw(d, 2);
    // Comparing with BeforeRow makes this a test for a change: a pair that arrives at (1, 0) and
    // is held there sounds on the first tick and is silent after it.
    const bool changed = p1 != PinValueIn(d, 1, BeforeRow) || p2 != PinValueIn(d, 2, BeforeRow);
    // A change from (1, 0) to (0, 1) sounds; one to (1, 1), or to a pair with a floating pin, does
    // not.
    const bool opposite = (p1 == kNodeHigh && p2 == kNodeLow) || (p1 == kNodeLow && p2 == kNodeHigh);
    return changed && opposite;
}

}  // namespace

void EvaluateDevice(ObjList* d)
{
    switch (d->Kind) {
    case kKindAnd2: EvalAnd2(d); break;
    case kKindOr2: EvalOr2(d); break;
    case kKindNand2: EvalNand2(d); break;
    case kKindNor2: EvalNor2(d); break;
    case kKindPulser: EvalPulserTrigger(d); break;
    case kKindNot: EvalNot(d); break;
    case kKindNand3: EvalNand3(d); break;
    case kKindAnd3: EvalAnd3(d); break;
    case kKindXor2: EvalXor2(d); break;
    case kKindDualDFlipFlop: EvalDualDFlipFlop(d); break;
    case kKindDualJKFlipFlop109: EvalDualJKFlipFlop(d); break;
    case kKindDecoder3To8: EvalDecoder3To8(d); break;
    case kKindMux8To1: EvalMux8To1(d); break;
    case kKindRegister4: EvalRegister4(d); break;
    case kKindTristateBuffer4: EvalTristateBuffer4(d); break;
    case kKindUniversalShiftRegister4: EvalUniversalShiftRegister4(d); break;
    case kKindNand4: EvalNand4(d); break;
    case kKindAnd4: EvalAnd4(d); break;
    case kKindBuffer: EvalBuffer(d); break;
    case kKindOctalInvertingBuffer: EvalOctalInvertingBuffer(d); break;
    case kKindOctalBuffer241: EvalOctalBuffer(d); break;
    case kKindOctalTransceiver: EvalOctalTransceiver(d); break;
    case kKindOctalLatch: EvalOctalLatch(d); break;
    case kKindOctalRegister: EvalOctalRegister(d); break;
    case kKindNor4: EvalNor4(d); break;
    case kKindOr4: EvalOr4(d); break;
    case kKindRingCounter8: EvalRingCounter8(d); break;
    case kKindTristateMux8To1: EvalTristateMux8To1(d); break;
    case kKindDualBinaryCounter4: EvalDualBinaryCounter4(d); break;
    case kKindRam: EvalRam1Kx8(d); break;
    case kKindProm: EvalProm32x8(d); break;
    case kKindNor3: EvalNor3(d); break;
    case kKindOr3: EvalOr3(d); break;
    case kKindDecoder4To16: EvalDecoder4To16(d); break;
    // Not interchangeable with the 163 kind: this one loads by p8 and clears at once, the 163
    // loads by p4 and clears only at a clock edge.
    case kKindBinaryCounter161: EvalSyncBinaryCounterKind96(d); break;
    case kKindShiftRegister8Load: EvalShiftRegister8Load(d); break;
    case kKindBcdToDecimalDecoder: EvalBcdToDecimalDecoder(d); break;
    case kKindDualJKFlipFlop73: EvalDualJKFlipFlopKind102(d); break;
    case kKindQuadLatch75: case kKindQuadLatch375: EvalQuadLatch(d); break;
    case kKindDualJKFlipFlop76: case kKindDualJKFlipFlop112: EvalDualJKFlipFlopPresetClear(d); break;
    // One function serves both adder kinds, which works only while their pins are numbered alike.
    case kKindAdder83: case kKindAdder283: EvalAdder4(d); break;
    case kKindMagnitudeComparator4: EvalMagnitudeComparator4(d); break;
    case kKindDecadeRippleCounter90: EvalDecadeRippleCounter(d); break;
    // Shares its stepping with the 93 and 293 kinds, but the stages after p8 run through six
    // states here and eight there.
    case kKindDivideBy12Counter: EvalRippleCounterKind108(d); break;
    case kKindBinaryRippleCounter93: case kKindBinaryRippleCounter293: EvalBinaryRippleCounter(d); break;
    case kKindShiftRegister4Mode: EvalShiftRegister4Mode(d); break;
    case kKindShiftRegister5: EvalShiftRegister5(d); break;
    // The numbers in the kind names and in the function names are separate series: the 107 kind
    // calls the function ending in Kind112, while the 112 kind goes to the preset and clear
    // function. Match cases by behaviour, not by number.
    case kKindDualJKFlipFlop107: EvalDualJKFlipFlopKind112(d); break;
    case kKindDualJKFlipFlop113: EvalDualJKFlipFlopKind114(d); break;
    case kKindQuadTristateBufferLow: EvalQuadTristateBufferLow(d); break;
    case kKindQuadTristateBufferHigh: EvalQuadTristateBufferHigh(d); break;
    case kKindNand13: EvalNand13(d); break;
    case kKindDual2To4Decoder: EvalDual2To4Decoder(d); break;
    case kKindDual4To1Mux: EvalDual4To1Mux(d); break;
    // The halves share the select pins p4 and p3 but not the enable levels: p1 must be high for
    // the first half, p5 low for the second.
    case kKindDual2To4Demux: EvalDual2To4Demux(d); break;
    case kKindQuad2To1Mux: EvalQuad2To1Mux(d); break;
    case kKindQuad2To1MuxInverting: EvalQuad2To1MuxInverting(d); break;
    case kKindDecadeCounter160: EvalSyncDecadeCounterKind124(d); break;
    // Differs from the 160 kind only in the clear, which waits for a clock edge here and acts at
    // once there.
    case kKindDecadeCounter162: EvalSyncDecadeCounterKind125(d); break;
    case kKindBinaryCounter163: EvalSyncBinaryCounterKind126(d); break;
    case kKindSerialShiftRegister8: EvalSerialShiftRegister8(d); break;
    case kKindShiftRegister8Clear: EvalShiftRegister8Kind128(d); break;
    case kKindTristateRegister4: EvalTristateRegister4(d); break;
    case kKindHexDRegister: EvalHexDRegister(d); break;
    case kKindQuadDRegister: EvalQuadDRegister(d); break;
    case kKindAlu4: EvalAlu4(d); break;
    // The function called works on generate and propagate pins and encodes no priority.
    case kKindCarryLookahead: EvalPriorityEncoder8To3(d); break;
    case kKindUpDownDecadeCounter190: EvalSyncDecadeCounterKind134(d); break;
    // This kind loads as soon as p3 is low; the 190 kind takes the load level from the tick
    // before.
    case kKindUpDownBinaryCounter191: EvalSyncBinaryCounterKind135(d); break;
    case kKindUpDownDecadeCounterDualClock: EvalUpDownDecadeCounterDualClock(d); break;
    case kKindUpDownBinaryCounterDualClock: EvalUpDownBinaryCounterDualClock(d); break;
    case kKindShiftRegister4JK: EvalShiftRegister4JK(d); break;
    case kKindBinaryRippleCounter197: EvalBinaryRippleCounterKind139(d); break;
    case kKindShiftRegister8JK: EvalShiftRegister8JK(d); break;
    case kKindInvertingTransceiver4: EvalInvertingTransceiver4(d); break;
    case kKindTransceiver4: EvalTransceiver4(d); break;
    case kKindOctalBuffer244: EvalOctalBufferKind143(d); break;
    // With p12 high this one writes neither output, so both stay as the row holds them. The plain
    // kind drives p13 low and p14 high when its strobe p9 is high.
    case kKindMux8To1Tristate: EvalMux8To1Kind144(d); break;
    case kKindTristateDual4To1Mux: EvalTristateDual4To1Mux(d); break;
    case kKindDualAddressableLatch4: EvalDualAddressableLatch4(d); break;
    case kKindTristateQuad2To1Mux: EvalTristateQuad2To1Mux(d); break;
    case kKindTristateQuad2To1MuxInverting: EvalTristateQuad2To1MuxInverting(d); break;
    case kKindAddressableLatch8: EvalAddressableLatch8(d); break;
    case kKindOctalRegisterClear: EvalOctalRegisterClear(d); break;
    case kKindParity9: EvalParity9(d); break;
    // Unlike the 90 kind, a reset is held off here if both set inputs were high on the tick
    // before.
    case kKindDecadeRippleCounter290: EvalDecadeRippleCounterKind153(d); break;
    case kKindMuxRegister4: EvalMuxRegister4(d); break;
    case kKindDual4To1MuxInverting: EvalDual4To1MuxInverting(d); break;
    case kKindTristateDual4To1MuxInverting: EvalTristateDual4To1MuxInverting(d); break;
    case kKindOctalRegisterEnable: EvalOctalRegisterKind159(d); break;
    case kKindHexRegisterEnable: EvalHexRegisterKind160(d); break;
    case kKindTristateDecadeCounter: EvalTristateDecadeCounter(d); break;
    case kKindTristateBinaryCounter: EvalTristateBinaryCounter(d); break;
    case kKindDataSequencer: EvalSequencerClock(d); break;
    case kKindAsciiDisplay: EvalAsciiDisplay(d); break;
    case kKindOptoBuffer: EvalPoweredBufferDisplay(d); break;
    case kKindSpdtRelay: EvalRelayCoil(d); break;
    case kKindHoist: EvalTravelDeviceKind180(d); break;
    case kKindTravelCart: EvalTravelDeviceKind182(d); break;
    case kKindPositioner: EvalPositionerKind186(d); break;
    case kKindLogicDisplay: if (!Hidden(d)) EvalLogicDisplay(d); break;
    case kKindHexDisplay: if (!Hidden(d)) EvalHexDisplay(d); break;
    // The argument is the last count: going up from 9 gives 0 and going down from 0 gives 9. The
    // next case wraps at 15 instead.
    case kKindUpDownDecadeCounter168: EvalUpDownCounter(d, 9); break;
    case kKindUpDownBinaryCounter169: EvalUpDownCounter(d, 15); break;
    case kKindProbe:
        // A hidden probe still runs while its state word 10 is not 0, so testing Hidden alone
        // would stop it too early.
        if (!Hidden(d) || StateWord(d, 10) != 0) EvalTraceProbe(d);
        break;
    case kKindLed: if (!Hidden(d)) EvalTwoPinLed(d); break;
    // Asks for the sound on each call while the pins stay at (1, 0); the clicker below asks only
    // on a change.
    case kKindBuzzer: if (!Hidden(d) && SteadyBuzzerOn(d)) SoundBuzzer(d); break;
    case kKindClicker: if (!Hidden(d) && ClickingBuzzerOn(d)) SoundBuzzer(d); break;
    // There is no Hidden test, so a lever out of sight still answers its control pin.
    case kKindLeverSwitch: CheckLeverContact(d); break;
    case kKindHalfDigit: if (!Hidden(d)) EvalSegmentDisplay(d, 10, 12, -1); break;
    // The cathode and anode kinds pass the same numbers except the last, 0 here and 1 below.
    case kKindSevenSegmentCathode: if (!Hidden(d)) EvalSegmentDisplay(d, 10, 18, 0); break;
    case kKindSevenSegmentAnode: if (!Hidden(d)) EvalSegmentDisplay(d, 10, 18, 1); break;
    case kKindStepperMotor: if (!Hidden(d)) EvalStepperMotor(d); break;
    case kKindSegmentDecoder47: EvalBcdTo7SegmentDecoder(d, 47); break;
    case kKindSegmentDecoder48: EvalBcdTo7SegmentDecoder(d, 48); break;
    case kKindSegmentDecoder247: EvalBcdTo7SegmentDecoder(d, 247); break;
    case kKindSegmentDecoder248: EvalBcdTo7SegmentDecoder(d, 248); break;
    case kKindBicolorLed: if (!Hidden(d)) EvalBicolorLed(d); break;
    // Plain and ladder coils pass 1 and polar coils 0; the impulse relays below keep the same
    // split.
    case kKindLadderRelayCoil: case kKindRelayCoil: EvalRelay(d, 1); break;
    case kKindPolarRelayCoil: EvalRelay(d, 0); break;
    case kKindImpulseRelay: EvalImpulseRelay(d, 1); break;
    case kKindPolarImpulseRelay: EvalImpulseRelay(d, 0); break;
    case kKindMacro: case kKindPicture: case kKindModelDevice:
        // A part without a program is skipped and writes nothing, whatever its pins do.
        if (HasSimCodeProgram(d)) RunSimCode(d, 0);
        break;
    default: break;
    }
}
