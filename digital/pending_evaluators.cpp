#include "digital/pending_evaluators.h"

// Flip-flops, latches and registers.
void EvalDualDFlipFlop(ObjList*) {}
void EvalDualJKFlipFlop(ObjList*) {}
void EvalRegister4(ObjList*) {}
void EvalOctalLatch(ObjList*) {}
void EvalOctalRegister(ObjList*) {}
void EvalDualJKFlipFlopKind102(ObjList*) {}
void EvalQuadLatch(ObjList*) {}
void EvalDualJKFlipFlopPresetClear(ObjList*) {}
void EvalDualJKFlipFlopKind112(ObjList*) {}
void EvalDualJKFlipFlopKind114(ObjList*) {}
void EvalTristateRegister4(ObjList*) {}
void EvalHexDRegister(ObjList*) {}
void EvalQuadDRegister(ObjList*) {}
void EvalDualAddressableLatch4(ObjList*) {}
void EvalAddressableLatch8(ObjList*) {}
void EvalOctalRegisterClear(ObjList*) {}
void EvalMuxRegister4(ObjList*) {}
void EvalOctalRegisterKind159(ObjList*) {}
void EvalHexRegisterKind160(ObjList*) {}

// Counters and shift registers.
void EvalUniversalShiftRegister4(ObjList*) {}
void EvalRingCounter8(ObjList*) {}
void EvalDualBinaryCounter4(ObjList*) {}
void EvalSyncBinaryCounterKind96(ObjList*) {}
void EvalShiftRegister8Load(ObjList*) {}
void EvalDecadeRippleCounter(ObjList*) {}
void EvalRippleCounterKind108(ObjList*) {}
void EvalBinaryRippleCounter(ObjList*) {}
void EvalShiftRegister4Mode(ObjList*) {}
void EvalShiftRegister5(ObjList*) {}
void EvalSyncDecadeCounterKind124(ObjList*) {}
void EvalSyncDecadeCounterKind125(ObjList*) {}
void EvalSyncBinaryCounterKind126(ObjList*) {}
void EvalSerialShiftRegister8(ObjList*) {}
void EvalShiftRegister8Kind128(ObjList*) {}
void EvalSyncDecadeCounterKind134(ObjList*) {}
void EvalSyncBinaryCounterKind135(ObjList*) {}
void EvalUpDownDecadeCounterDualClock(ObjList*) {}
void EvalUpDownBinaryCounterDualClock(ObjList*) {}
void EvalShiftRegister4JK(ObjList*) {}
void EvalBinaryRippleCounterKind139(ObjList*) {}
void EvalShiftRegister8JK(ObjList*) {}
void EvalDecadeRippleCounterKind153(ObjList*) {}
void EvalTristateDecadeCounter(ObjList*) {}
void EvalTristateBinaryCounter(ObjList*) {}
void EvalUpDownCounter(ObjList*, int) {}

// Displays and sounders.
void SoundBuzzer(ObjList*) {}
void EvalStepperMotor(ObjList*) {}

// The trace probe.
void EvalTraceProbe(ObjList*) {}

// Electromechanical devices, triggers and memories.
void EvalPulserTrigger(ObjList*) {}
void EvalRam1Kx8(ObjList*) {}
void EvalProm32x8(ObjList*) {}
void EvalSequencerClock(ObjList*) {}
void EvalRelayCoil(ObjList*) {}
void EvalTravelDeviceKind180(ObjList*) {}
void EvalTravelDeviceKind182(ObjList*) {}
void EvalPositionerKind186(ObjList*) {}
void StepLeverContact(ObjList*) {}
void EvalRelay(ObjList*, int) {}
void EvalImpulseRelay(ObjList*, int) {}

void RunSimCode(ObjList*, int) {}

void ProbeCursorForNode() {}

void ScrollWaveWindow(int) {}
