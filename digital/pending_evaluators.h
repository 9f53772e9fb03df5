// Device evaluators and simulator services whose behaviour is still to be
// built. The tick already calls each of them by its final name; until its
// code lands each one does nothing, so those devices hold their outputs
// floating (or as the preset leaves them) and the engine runs on.
#pragma once

struct ObjList;

// Flip-flops, latches and registers.
void EvalDualDFlipFlop(ObjList* device);
void EvalDualJKFlipFlop(ObjList* device);
void EvalRegister4(ObjList* device);
void EvalOctalLatch(ObjList* device);
void EvalOctalRegister(ObjList* device);
void EvalDualJKFlipFlopKind102(ObjList* device);
void EvalQuadLatch(ObjList* device);
void EvalDualJKFlipFlopPresetClear(ObjList* device);
void EvalDualJKFlipFlopKind112(ObjList* device);
void EvalDualJKFlipFlopKind114(ObjList* device);
void EvalTristateRegister4(ObjList* device);
void EvalHexDRegister(ObjList* device);
void EvalQuadDRegister(ObjList* device);
void EvalDualAddressableLatch4(ObjList* device);
void EvalAddressableLatch8(ObjList* device);
void EvalOctalRegisterClear(ObjList* device);
void EvalMuxRegister4(ObjList* device);
void EvalOctalRegisterKind159(ObjList* device);
void EvalHexRegisterKind160(ObjList* device);

// Counters and shift registers.
void EvalUniversalShiftRegister4(ObjList* device);
void EvalRingCounter8(ObjList* device);
void EvalDualBinaryCounter4(ObjList* device);
void EvalSyncBinaryCounterKind96(ObjList* device);
void EvalShiftRegister8Load(ObjList* device);
void EvalDecadeRippleCounter(ObjList* device);
void EvalRippleCounterKind108(ObjList* device);
void EvalBinaryRippleCounter(ObjList* device);
void EvalShiftRegister4Mode(ObjList* device);
void EvalShiftRegister5(ObjList* device);
void EvalSyncDecadeCounterKind124(ObjList* device);
void EvalSyncDecadeCounterKind125(ObjList* device);
void EvalSyncBinaryCounterKind126(ObjList* device);
void EvalSerialShiftRegister8(ObjList* device);
void EvalShiftRegister8Kind128(ObjList* device);
void EvalSyncDecadeCounterKind134(ObjList* device);
void EvalSyncBinaryCounterKind135(ObjList* device);
void EvalUpDownDecadeCounterDualClock(ObjList* device);
void EvalUpDownBinaryCounterDualClock(ObjList* device);
void EvalShiftRegister4JK(ObjList* device);
void EvalBinaryRippleCounterKind139(ObjList* device);
void EvalShiftRegister8JK(ObjList* device);
void EvalDecadeRippleCounterKind153(ObjList* device);
void EvalTristateDecadeCounter(ObjList* device);
void EvalTristateBinaryCounter(ObjList* device);
void EvalUpDownCounter(ObjList* device, int limit);

// Displays and sounders.
void SoundBuzzer(ObjList* device);
void EvalStepperMotor(ObjList* device);

// The trace probe.
void EvalTraceProbe(ObjList* device);

// Electromechanical devices, triggers and memories.
void EvalPulserTrigger(ObjList* device);
void EvalRam1Kx8(ObjList* device);
void EvalProm32x8(ObjList* device);
void EvalSequencerClock(ObjList* device);
void EvalRelayCoil(ObjList* device);
void EvalTravelDeviceKind180(ObjList* device);
void EvalTravelDeviceKind182(ObjList* device);
void EvalPositionerKind186(ObjList* device);
void StepLeverContact(ObjList* device);
void EvalRelay(ObjList* device, int eitherPolarity);
void EvalImpulseRelay(ObjList* device, int eitherPolarity);

// The SimCode interpreter: pass 1 is the preset pass, pass 0 evaluation.
void RunSimCode(ObjList* device, int pass);
// The probe cursor over the node under the mouse.
void ProbeCursorForNode();
// The waveform window's scroll by one tick.
void ScrollWaveWindow(int column);
